#include "windows/caches.h"

#include <functional>
#include <string>

#include "shell/sqlutil.h"

namespace brnx6 {

namespace {

// One cache statement. `SELECT *` returns the columns in the order of the table's definition
// (schema/*.sql), so column n is the n-th column of the table.
struct Loader {
  SqlConnection& db;
  UserInterface& ui;
  int counter = 0;

  void showError() {
    Message m;
    m.text = db.lastError();
    m.icon = Icon::None;
    m.buttons = Buttons::Ok;
    ui.message(m);
  }

  void run(const std::string& statement, const std::function<void()>& eachRow) {
    if (!db.execute(statement)) {
      showError();
      return;
    }
    while (db.next()) {
      eachRow();
      if (++counter >= 100) {
        ui.yield();
        counter = 0;
      }
    }
    if (!db.lastError().empty()) showError();
  }

  std::string_view C(int n) const { return db.column(n); }
};

}  // namespace

void loadWindowCaches(LibraryState& s, SqlConnection& db, UserInterface& ui) {
  Loader load{db, ui};

  load.run("SELECT * FROM DTR", [&] {
    s.QGDTR.clear();
    s.QGDTR->INDICE = load.C(1);
    s.QGDTR->DESCRIPCION = load.C(2);
    s.QGDTR->IND_CIA = static_cast<std::int16_t>(toLong(load.C(3)));
    s.QGDTR->INDSBCTA = load.C(4);
    s.QGDTR->DFPROMPT = load.C(5);
    s.QGDTR.add();
  });

  load.run("SELECT * FROM DTS", [&] {
    s.QGDTS.clear();
    s.QGDTS->INDICE = load.C(1);
    s.QGDTS->CODIGO = load.C(2);
    s.QGDTS->DESCRIPCION = load.C(4);
    s.QGDTS.add();
  });

  load.run("SELECT * FROM DTX", [&] {
    s.QGDTX.clear();
    s.QGDTX->INDICE = load.C(1);
    s.QGDTX->CODIGO = load.C(2);
    s.QGDTX->COMPANIA = load.C(3);
    s.QGDTX->DESCRIPCION = load.C(4);
    s.QGDTX.add();
  });

  load.run("SELECT * FROM CUE WHERE CUE.TIPO = " + FNSQLFMT(db, "Suma"), [&] {
    s.QCUE.clear();
    s.QCUE->COMPANIA = load.C(1);
    s.QCUE->CUENTA = load.C(2);
    s.QCUE->NOMCUENTA = load.C(3);
    s.QCUE->TIPO = load.C(4);
    s.QCUE.add();
  });

  // The engine finds an account's index by company and account, so the first row is kept per
  // company and account: the same account code of another company keeps its own index.
  load.run("SELECT * FROM CUI WHERE CUI.PRIORIDAD = 1", [&] {
    s.QCUI->COMPANIA = load.C(1);
    s.QCUI->CUENTA = load.C(2);
    if (s.QCUI.find<&QCUIRow::COMPANIA, &QCUIRow::CUENTA>()) return;
    s.QCUI.clear();
    s.QCUI->COMPANIA = load.C(1);
    s.QCUI->CUENTA = load.C(2);
    s.QCUI->INDICE = load.C(3);
    s.QCUI->PRIORIDAD = static_cast<std::int16_t>(toLong(load.C(4)));
    s.QCUI.add();
  });
}

}  // namespace brnx6
