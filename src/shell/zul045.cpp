// The rights-definition dialog: what it shows for a procedure, who may save it, and the checks a
// definition passes before it is written.
#include <algorithm>
#include <set>
#include <utility>

#include "shell/rights_writer.h"
#include "shell/sqlutil.h"
#include "shell/utility.h"

namespace brnx6 {
namespace {

// For faults the user can correct in the definition; failures of the database go through showError
// instead.
void revise(UserInterface& ui, std::string text) {
  Message m;
  m.caption = "Revise";
  m.text = std::move(text);
  ui.message(m);
}

// The first fault of an edited definition, in words for the user; empty when it can be written.
std::string faultOf(const RightsDefinition& d) {
  // Pairs of upper-cased group and control met so far.
  std::set<std::pair<std::string, std::string>> seen;
  for (const ControlRight& r : d.rights) {
    const std::string group(trim(r.group));
    // The limit counts characters, not bytes: "AÑO1" passes with 4, though it takes 5 bytes in
    // UTF-8.
    if (group.empty() || utf8Length(group) > 4) {
      return "El grupo de usuarios debe tener entre 1 y 4 caracteres (control " + r.control + ")";
    }
    if (std::find(d.controls.begin(), d.controls.end(), r.control) == d.controls.end()) {
      return "El control " + r.control + " no pertenece al procedimiento " + d.procedure;
    }
    const std::string_view noEjec = trim(r.noEjec);
    if (!noEjec.empty() && noEjec != "1" && noEjec != "2") {
      return "No Ejecutar debe ser 1, 2 o vacío (control " + r.control + ", grupo " + group + ")";
    }
    if (utf8Length(trim(r.ver)) > 1) {
      return "Ver debe ser un solo carácter (control " + r.control + ", grupo " + group + ")";
    }
    // emplace reports false when the pair is already there. As the group is upper-cased, "adm" and
    // "ADM" for one control count as a repetition.
    if (!seen.emplace(upper(group), r.control).second) {
      return "El control " + r.control + " está repetido para el grupo " + group;
    }
  }
  return {};
}

}  // namespace

// Gathers the procedure's controls, fields and stored rights into one RightsDefinition, lets the
// dialog edit it, then checks and writes it. Until the dialog is accepted nothing is written, and
// a missing connection or a failed read of SCC ends the method before the dialog opens.
void Utility::ZUL045(Queue<ZULQUEUECTLRow>& controls, Queue<ZULQUEUECMPRow>& fields) {
  RightsDefinition d;
  d.application = ZUL.APLICACION.str();
  d.procedure = ZUL.PROCESO.str();
  d.caption = "Definición de Seguridad - " + d.procedure;
  for (std::size_t i = 1; i <= controls.records(); ++i) {
    // get() loads record i, counted from 1, into the queue's buffer, which the arrow then reads;
    // the caller's buffer is therefore moved.
    controls.get(i);
    if (!controls->NOMBRECONTROL.empty()) d.controls.push_back(controls->NOMBRECONTROL.str());
  }
  for (std::size_t i = 1; i <= fields.records(); ++i) {
    fields.get(i);
    d.fields.push_back(fields->NOMBRECAMPO.str());
  }
  if (accounting_ == nullptr) {
    showError("No se puede definir la seguridad de " + d.procedure +
              ": no hay una base de datos abierta");
    return;
  }

  // When LEERSPR cannot read the flag it answers "1" after its own message, so the definition then
  // starts with per-control rights on.
  d.perControl = LEERSPR(d.application, d.procedure) == "1";
  SqlConnection& db = *accounting_;
  if (!db.execute("SELECT GRUPO, CONTROL, NOEJEC, VER FROM SCC WHERE APLICACION = " +
                  FNSQLFMT(db, d.application) + " AND PROCEDIMIENTO = " +
                  FNSQLFMT(db, d.procedure) + " ORDER BY GRUPO, CONTROL")) {
    showError("No se pudieron leer los derechos por control de " + d.procedure + ": " +
              db.lastError());
    return;
  }
  while (db.next()) {
    ControlRight r{std::string(rtrim(db.column(1))), std::string(rtrim(db.column(2))),
                   std::string(rtrim(db.column(3))), std::string(rtrim(db.column(4)))};
    // Rows of controls outside the caller's list are left out of the dialog; faultOf would reject
    // them on saving.
    if (std::find(d.controls.begin(), d.controls.end(), r.control) != d.controls.end()) {
      d.rights.push_back(std::move(r));
    }
  }
  db.finish();
  // The user's own group is offered for every control, restricted or not.
  if (!ZUL.GRUPO.empty()) {
    for (const std::string& c : d.controls) {
      const bool present = std::any_of(d.rights.begin(), d.rights.end(), [&](const auto& r) {
        return r.control == c && ZUL.GRUPO == r.group;
      });
      if (!present) d.rights.push_back({ZUL.GRUPO.str(), c, "", ""});
    }
  }
  // By group, then in the procedure's order of controls.
  const auto position = [&](const std::string& c) {
    return std::find(d.controls.begin(), d.controls.end(), c) - d.controls.begin();
  };
  // The SELECT orders controls by name, and the rows just added stand at the end, so both are put
  // in place here. With controls listed as B, A, a group shows B before A.
  std::stable_sort(d.rights.begin(), d.rights.end(), [&](const auto& a, const auto& b) {
    if (a.group != b.group) return a.group < b.group;
    return position(a.control) < position(b.control);
  });

  // The dialog's caller checked the right already; it is checked here again, quietly, because
  // this is where the rights tables are written.
  const SpuRow mayDefine = readSpu(ZUL.USUARIO, d.application, "ZUL045");
  // Without a rights database the dialog opens for viewing, whatever right the user holds.
  const bool editable = mayDefine.found && !mayDefine.failed && !rightsUri_.empty();
  d.editable = editable;
  // Taken before the dialog edits d, to tell later whether the flag changed.
  const bool perControlBefore = d.perControl;
  const std::vector<std::string> listed = d.controls;

  // Tests the local editable, not d.editable, because the dialog receives d and could change it.
  if (!ui_.defineRights(d) || !editable) return;
  // Puts back the caller's list, so that the check and the writer go by it whatever the dialog did
  // to d.controls.
  d.controls = listed;
  if (const std::string fault = faultOf(d); !fault.empty()) {
    revise(ui_, fault);
    return;
  }
  try {
    RightsWriter writer(rightsUri_);
    // The flag is written when it differs from the value read, and a failure here returns before
    // the control rights are touched.
    if (d.perControl != perControlBefore &&
        !writer.setPerControl(d.application, d.procedure, d.perControl)) {
      showError("No se pudo guardar la seguridad de " + d.procedure + ": " + writer.lastError());
      return;
    }
    if (!writer.replaceControlRights(d.application, d.procedure, d.controls, d.rights)) {
      showError("No se pudo guardar la seguridad de " + d.procedure + ": " + writer.lastError());
    }
  } catch (const SqlError& e) {
    showError("No se pudo guardar la seguridad de " + d.procedure + ": " + e.what());
  }
}

}  // namespace brnx6
