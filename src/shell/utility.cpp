/*
 * Answers questions about a user's rights from the accounting connection, and shows help texts and
 * the calendar through the user interface. Key values lose their trailing blanks and enter the
 * statements as quoted literals. A statement the database refuses leads to the stricter answer and
 * a message: O_VERIFI refuses, LEERSPR has the controls asked for one by one, LEERSCC disables the
 * control. O_VERIFI also leaves the rights it read in ZUL for the code that runs next.
 */
#include "shell/utility.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "shell/rights_writer.h"
#include "shell/sqlutil.h"

namespace brnx6 {

const FieldList<ZULQUEUECTLRow>& ZULQUEUECTLRow::fields() {
  using R = ZULQUEUECTLRow;
  // Built on the first call and shared afterwards, so the returned reference stays valid for later
  // callers.
  static const FieldList<R> f{field<&R::NOMBRECONTROL>("NOMBRECONTROL")};
  return f;
}

const FieldList<ZULQUEUECMPRow>& ZULQUEUECMPRow::fields() {
  using R = ZULQUEUECMPRow;
  static const FieldList<R> f{field<&R::NOMBRECAMPO>("NOMBRECAMPO"), field<&R::ARCHIVO>("ARCHIVO")};
  return f;
}

namespace {

std::uint8_t rightOf(std::string_view column) {
  // Clamping comes before the narrowing cast, which would wrap: 300 becomes 255 instead of 44, and
  // -1 becomes 0 instead of 255.
  return static_cast<std::uint8_t>(std::clamp<long long>(toLong(column), 0, 255));
}

// The first character of a stored flag, or a blank.
char flagOf(std::string_view column) {
  const std::string_view t = trim(column);
  return t.empty() ? ' ' : t.front();
}

// A help key names a file in the help folder: letters, digits, "_", "-" and inner dots only, so
// that no key can reach outside it.
bool plainFileName(std::string_view key) {
  // Refuses "..", which the character test below would let through; path separators fail that
  // test.
  if (key.empty() || key.front() == '.') return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

}  // namespace

void Utility::showError(std::string_view text) {
  Message m;
  m.caption = "Seguridad";
  m.text = std::string(text);
  m.icon = Icon::Hand;
  ui_.message(m);
}

// Has three outcomes: found with rights, neither found nor failed when the user has no row, and
// failed with the reason in error. It shows no message itself, so O_VERIFI can report the outcome
// while ZUL045 asks quietly.
Utility::SpuRow Utility::readSpu(std::string_view user, std::string_view application,
                                 std::string_view procedure) {
  SpuRow row;
  if (accounting_ == nullptr) {
    row.failed = true;
    row.error = "no hay una base de datos abierta";
    return row;
  }
  SqlConnection& db = *accounting_;
  const std::string statement =
      "SELECT A_ADI, A_MOD, A_BOR, A_VERONLY FROM SPU WHERE APLICACION = " +
      FNSQLFMT(db, rtrim(application)) + " AND USUARIO = " + FNSQLFMT(db, rtrim(user)) +
      " AND PROCEDIMIENTO = " + FNSQLFMT(db, rtrim(procedure));
  if (!db.execute(statement)) {
    row.failed = true;
    row.error = db.lastError();
    return row;
  }
  if (db.next()) {
    row.found = true;
    // Result columns count from 1 and the array from 0. The order is that of the SELECT list, and
    // O_VERIFI relies on it when it copies rights[0] to A_ADI and so on up to A_VERONLY.
    for (int i = 0; i < 4; ++i) row.rights[i] = rightOf(db.column(i + 1));
  } else if (!db.lastError().empty()) {
    // next() is false both when there is no row and when reading fails; the error text tells them
    // apart, so a broken read is not reported as a missing permission.
    row.failed = true;
    row.error = db.lastError();
  }
  db.finish();
  return row;
}

bool Utility::O_VERIFI(std::string_view user, std::string_view application,
                       std::string_view procedure) {
  const SpuRow row = readSpu(user, application, procedure);
  const bool allowed = row.found && !row.failed;
  // The four rights are set on a refusal too, so those of a procedure verified earlier do not
  // linger in ZUL.
  ZUL.A_ADI = allowed ? row.rights[0] : 0;
  ZUL.A_MOD = allowed ? row.rights[1] : 0;
  ZUL.A_BOR = allowed ? row.rights[2] : 0;
  ZUL.A_VERONLY = allowed ? row.rights[3] : 0;
  if (row.failed) {
    showError("No se pudo verificar el permiso para ejecutar " + std::string(rtrim(procedure)) +
              ": " + row.error);
  } else if (!row.found) {
    showError("El usuario " + std::string(rtrim(user)) +
              " no tiene permiso para ejecutar el procedimiento " + std::string(rtrim(procedure)) +
              ".");
  }
  return allowed;
}

std::string Utility::LEERSPR(std::string_view application, std::string_view procedure) {
  std::string answer(1, ' ');
  if (accounting_ == nullptr) return answer;
  SqlConnection& db = *accounting_;
  if (!db.execute(
          "SELECT IND_CONTROL FROM SPR WHERE APLICACION = " + FNSQLFMT(db, rtrim(application)) +
          " AND PROCEDIMIENTO = " + FNSQLFMT(db, rtrim(procedure)))) {
    // Rights that cannot be read grant nothing: the answer makes every control be asked for, and
    // those reads fail closed too.
    showError("No se pudieron leer los derechos por control de " + std::string(rtrim(procedure)) +
              ": " + db.lastError() + "; sus controles quedan deshabilitados");
    return "1";
  }
  if (db.next()) answer[0] = flagOf(db.column(1));
  db.finish();
  return answer;
}

std::string Utility::LEERSCC(std::string_view application, std::string_view procedure,
                             std::string_view control, std::string_view group) {
  std::string answer(2, ' ');
  if (accounting_ == nullptr) return answer;
  SqlConnection& db = *accounting_;
  if (!db.execute(
          "SELECT NOEJEC, VER FROM SCC WHERE APLICACION = " + FNSQLFMT(db, rtrim(application)) +
          " AND PROCEDIMIENTO = " + FNSQLFMT(db, rtrim(procedure)) + " AND CONTROL = " +
          FNSQLFMT(db, rtrim(control)) + " AND GRUPO = " + FNSQLFMT(db, rtrim(group)))) {
    // Rights that cannot be read grant nothing: the control is disabled, as a "not to be run,
    // shown disabled" row would have it.
    showError("No se pudieron leer los derechos del control " + std::string(rtrim(control)) +
              " de " + std::string(rtrim(procedure)) + ": " + db.lastError() +
              "; el control queda deshabilitado");
    // "1" takes the place of NOEJEC and "D" that of VER, the same positions the row's values fill
    // below.
    return "1D";
  }
  if (db.next()) {
    answer[0] = flagOf(db.column(1));
    answer[1] = flagOf(db.column(2));
  }
  db.finish();
  return answer;
}

// A key that is refused, an unset help folder, a file that does not open and a file of blanks all
// end in the same "no help" message. The procedure serves for the wording alone; the key chooses
// the file.
void Utility::O_TRAERTF(std::string_view helpKey, std::string_view, std::string_view,
                        std::string_view procedure) {
  const std::string key(trim(helpKey));
  std::string text;
  bool found = false;
  if (plainFileName(key) && !helpFolder_.empty()) {
    // Binary mode hands the file's bytes, line ends included, to showHelp unchanged.
    std::ifstream in(helpFolder_ / (key + ".txt"), std::ios::binary);
    if (in) {
      std::ostringstream all;
      all << in.rdbuf();
      text = all.str();
      found = !trim(text).empty();
    }
  }
  if (!found) {
    Message m;
    m.caption = "Ayuda";
    m.text = "No hay texto de ayuda para el procedimiento " + std::string(rtrim(procedure)) + ".";
    m.icon = Icon::Asterisk;
    ui_.message(m);
    return;
  }
  ui_.showHelp("Ayuda - " + std::string(rtrim(procedure)), text);
}

Date Utility::O_CALENDAR(Date start) {
  return ui_.pickDate(start).value_or(start);
}

}  // namespace brnx6
