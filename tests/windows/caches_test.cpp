// The caches the parameter window loads, on a real database of each engine.
#include "windows/caches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/shell_support.h"
#include "support/test_databases.h"
#include "windows/queue_rows.h"

namespace brnx6 {
namespace {

using testing::bothEngines;
using testing::engineName;

// A connection that records the statements it is sent and passes everything on.
class RecordingConnection : public SqlConnection {
 public:
  // Only a reference to `inner` is kept, so that connection must outlive this one; the base takes
  // the same engine and name, so the loader sees the engine it really talks to.
  explicit RecordingConnection(SqlConnection& inner)
      : SqlConnection(inner.engine(), inner.name()), inner_(inner) {}

  bool execute(std::string_view statement) override {
    // Recorded before it is passed on, so a statement the engine refuses is in the list too.
    statements.emplace_back(statement);
    const bool ok = inner_.execute(statement);
    // `lastError()` is not forwarded by an override here, so the inner error is copied after each
    // call that returns a result.
    error_ = inner_.lastError();
    return ok;
  }
  bool next() override {
    const bool ok = inner_.next();
    error_ = inner_.lastError();
    return ok;
  }
  int columnCount() const override { return inner_.columnCount(); }
  std::string_view column(int n) const override { return inner_.column(n); }
  void finish() override { inner_.finish(); }
  std::string literal(std::string_view value) const override { return inner_.literal(value); }

  std::vector<std::string> statements;

 private:
  SqlConnection& inner_;
};

class Caches : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip or fatal failure in the base `SetUp()` returns only from that function; without this
    // check `given()` would go on to use a database that was never created.
    if (IsSkipped() || HasFatalFailure()) return;
    given("BEGIN;" + testing::schemaScript(GetParam()) + ";COMMIT;");
    std::string dts = "INSERT INTO DTS (INDICE, CODIGO, COMPANIA, DESCRIPCION, SUBCUENTA) VALUES ";
    // One INSERT carries all 250 rows, with a comma before each but the first: for i = 2 it adds
    // ",('Ccosto', 'C2', '', 'Centro 2', 'S')".
    for (int i = 1; i <= 250; ++i) {
      if (i > 1) dts += ",";
      dts +=
          "('Ccosto', 'C" + std::to_string(i) + "', '', 'Centro " + std::to_string(i) + "', 'S')";
    }
    given(dts);
    // Some rows are here to be left out: the 'Detalle' account in CUE and the CUI row of priority
    // 2. Code 'ADM' and account '110505' occur in both companies, so a cache that ignored the
    // company would show it.
    given(
        "INSERT INTO DTR (INDICE, DESCRIPCION, IND_CIA, INDSBCTA, DFPROMPT) VALUES"
        " ('Ccosto', 'Centro de costo', 0, 'S', 'CC'), ('Area', 'Área', 1, '', 'AR');"
        "INSERT INTO DTX (INDICE, CODIGO, COMPANIA, DESCRIPCION) VALUES"
        " ('Area', 'ADM', '01', 'Administración'), ('Area', 'ADM', '02', 'Administrativa');"
        "INSERT INTO CUE (COMPANIA, CUENTA, NOMCUENTA, TIPO, NEMONICO) VALUES"
        " ('01', '1', 'ACTIVO', 'Suma', 'A'), ('01', '11', 'DISPONIBLE', 'Suma', 'D'),"
        " ('01', '110505', 'Caja general', 'Detalle', 'C'), ('02', '1', 'ACTIVO', 'Suma', 'A');"
        "INSERT INTO CUI (COMPANIA, CUENTA, INDICE, PRIORIDAD) VALUES"
        " ('01', '110505', 'Ccosto', 1), ('02', '110505', 'Proyecto', 1),"
        " ('01', '111005', 'Area', 2);");
    // A second connection, apart from `admin()`, opened once the fixture's rows are written.
    db_ = openDatabase(database().uri());
  }

  std::unique_ptr<SqlConnection> db_;
  LibraryState state;
  HeadlessUi ui;
};

TEST_P(Caches, LoadTheRowsOfEveryCompany) {
  RecordingConnection db(*db_);
  loadWindowCaches(state, db, ui);

  EXPECT_EQ(db.statements,
            (std::vector<std::string>{"SELECT * FROM DTR", "SELECT * FROM DTS", "SELECT * FROM DTX",
                                      "SELECT * FROM CUE WHERE CUE.TIPO = 'Suma'",
                                      "SELECT * FROM CUI WHERE CUI.PRIORIDAD = 1"}));
  EXPECT_TRUE(ui.messages.empty());

  const auto dtr = rowsOf(state.QGDTR);
  ASSERT_EQ(dtr.size(), 2u);
  // The statements have no ORDER BY, so either row may come first.
  const auto area = dtr[0].INDICE == "Area" ? dtr[0] : dtr[1];
  EXPECT_EQ(area.DESCRIPCION, "Área");
  EXPECT_EQ(area.IND_CIA, 1);
  EXPECT_EQ(area.DFPROMPT, "AR");

  const auto dts = rowsOf(state.QGDTS);
  ASSERT_EQ(dts.size(), 250u);
  for (const QGDTSRow& r : dts) {
    if (!(r.CODIGO == "C7")) continue;
    EXPECT_EQ(r.INDICE, "Ccosto");
    EXPECT_EQ(r.DESCRIPCION, "Centro 7");
    EXPECT_TRUE(r.SUBCUENTA.empty()) << "only the code and its description are kept";
  }

  const auto dtx = rowsOf(state.QGDTX);
  ASSERT_EQ(dtx.size(), 2u);
  EXPECT_NE(dtx[0].COMPANIA, dtx[1].COMPANIA);

  const auto cue = rowsOf(state.QCUE);
  ASSERT_EQ(cue.size(), 3u) << "only summary accounts, of both companies";
  for (const QCUERow& r : cue) {
    EXPECT_EQ(r.TIPO, "Suma");
    // The fixture fills NEMONICO in every row, so an empty value shows that the cache does not
    // keep it.
    EXPECT_TRUE(r.NEMONICO.empty());
    if (r.CUENTA == "11") {
      EXPECT_EQ(r.NOMCUENTA, "DISPONIBLE");
    }
  }

  const auto cui = rowsOf(state.QCUI);
  ASSERT_EQ(cui.size(), 2u);
  for (const QCUIRow& r : cui) {
    EXPECT_EQ(r.CUENTA, "110505");
    EXPECT_EQ(r.PRIORIDAD, 1);
    EXPECT_EQ(r.INDICE, r.COMPANIA == "01" ? "Ccosto" : "Proyecto")
        << "an account of each company keeps its own index";
  }

  // 2 + 250 + 2 + 3 + 2 rows: one yield per 100, counted across the statements.
  EXPECT_EQ(ui.yields, 2);
}

TEST_P(Caches, ARefusedStatementIsShownAndLoadingGoesOn) {
  // DTX is read by the third of the five statements, so the CUE and CUI counts below show that the
  // later ones still ran.
  ASSERT_TRUE(admin().run("DROP TABLE DTX")) << admin().lastError();
  loadWindowCaches(state, *db_, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "");
  // PostgreSQL folds the unquoted name to "dtx" in its message while SQLite repeats it as written,
  // hence the comparison in upper case.
  EXPECT_NE(upper(ui.messages[0].text).find("DTX"), std::string::npos) << ui.messages[0].text;
  EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
  EXPECT_EQ(state.QGDTX.records(), 0u);
  EXPECT_EQ(state.QCUE.records(), 3u);
  EXPECT_EQ(state.QCUI.records(), 2u);
}

// Each test above runs once per engine, under names such as
// Engines/Caches.LoadTheRowsOfEveryCompany/SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, Caches, bothEngines(), engineName);

}  // namespace
}  // namespace brnx6
