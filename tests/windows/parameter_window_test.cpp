// The parameter window driven as its view drives it: a visit from opening to closing on a real
// SQLite company, with the rights layer of the shell, the headless user interface and report
// procedures that stand in for the real ones.
#include "windows/parameter_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "shell/shell_support.h"
#include "support/test_databases.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;

// Returns the bytes unchanged, line ends included. A file that cannot be opened gives an empty
// string.
std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a SQLite database of its own. The admin connection prepares and changes the data,
// while the window reads through db_, the second connection.
class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    database_ = testing::TestDatabase::create(SqlEngine::SQLite, why);
    // One transaction around the whole schema, since SQLite would otherwise commit each statement
    // separately.
    ASSERT_TRUE(
        database_->admin().run("BEGIN;" + testing::schemaScript(SqlEngine::SQLite) + ";COMMIT;"))
        << database_->admin().lastError();
    // The tests depend on these rows: CONTADOR may run the window, ?Button3 is restricted for the
    // group AUX, and the dimension, its code, the account and its link are single rows, so that
    // each cache is expected to hold exactly one record.
    ASSERT_TRUE(database_->admin().run(
        "INSERT INTO SPU (APLICACION, USUARIO, PROCEDIMIENTO, A_ADI, A_MOD, A_BOR, A_VERONLY)"
        " VALUES ('CONTAB', 'CONTADOR', 'Brnx6:WinClaMCH', 1, 1, 0, 0);"
        "INSERT INTO SPR (APLICACION, PROCEDIMIENTO, IND_CONTROL)"
        " VALUES ('CONTAB', 'Brnx6:WinClaMCH', '1');"
        "INSERT INTO SCC (APLICACION, PROCEDIMIENTO, CONTROL, GRUPO, NOEJEC, VER)"
        " VALUES ('CONTAB', 'Brnx6:WinClaMCH', '?Button3', 'AUX', '1', 'D');"
        "INSERT INTO DTR (INDICE, DESCRIPCION, IND_CIA) VALUES ('Ccosto', 'Centro', 1);"
        "INSERT INTO DTS (INDICE, CODIGO, DESCRIPCION) VALUES ('Ccosto', '01', 'Ventas');"
        "INSERT INTO CUE (COMPANIA, CUENTA, NOMCUENTA, TIPO) VALUES ('01', '1', 'ACTIVO', 'Suma');"
        "INSERT INTO CUI (COMPANIA, CUENTA, INDICE, PRIORIDAD)"
        " VALUES ('01', '110505', 'Ccosto', 1);"))
        << database_->admin().lastError();
    db_ = openDatabase(database_->uri());
    library_ = std::make_unique<Library>(ui, database_->folder() / "brnx6.INI");
    utility_ = std::make_unique<Utility>(state.ZUL, ui);
    utility_->setAccounting(db_.get());

    state.accounting = db_.get();
    state.ui = &ui;
    // A trace file inside the test's own folder, so that emptying it touches nothing else.
    state.traceFile = (database_->folder() / "RRU.TXT").string();
    state.GLO.CIAUSR = "01";
    state.GLO.DRIVERPEGAR = "||";
    // Application and user match the SPU row above, which lets the window open. The group is not
    // AUX, so the button restriction stays out until a test changes the group.
    state.ZUL.APLICACION = "CONTAB";
    state.ZUL.USUARIO = "CONTADOR";
    state.ZUL.GRUPO = "CONT";
  }

  ShellContext context() { return {*library_, *utility_, state.ZUL, state.flags}; }

  // A window whose reports record their runs instead of printing.
  std::unique_ptr<ParameterWindow> window() {
    DispatchTable table;
    // A default table, used here just for its procedure names; each of them is assigned a recorder
    // in the table given to the window.
    const DispatchTable names;
    for (const DispatchEntry& e : names.entries()) {
      // The name is copied into the closure because the closure outlives this loop. It also
      // captures the fixture, so the window must not outlive it.
      table.assign(e.procedure, [this, procedure = std::string(e.procedure)](LibraryState& s) {
        runs.push_back(procedure + " " + s.GLO.TP_GENERA.str());
        // Looked up when the report runs, so a test can set or change its report after creating
        // the window.
        if (report) report(s);
      });
    }
    return std::make_unique<ParameterWindow>(state, context(), std::move(table));
  }

  // Gives the position counted from 1, as editCriterion expects, and 0 when the current report has
  // no such criterion. The list is sorted again when priorities change, so look the position up
  // afresh before each edit.
  std::size_t positionOf(ParameterWindow& w, std::string_view clasifica) {
    const std::vector<QCLRow> rows = w.criteria();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].CLASIFICA == clasifica) return i + 1;
    return 0;
  }

  // Returns a copy of the row, or nothing when the current report does not offer the criterion.
  // Tests that dereference it directly rely on the criterion being there.
  std::optional<QCLRow> criterion(ParameterWindow& w, std::string_view clasifica) {
    for (const QCLRow& r : w.criteria())
      if (r.CLASIFICA == clasifica) return r;
    return std::nullopt;
  }

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const Message& m : ui.messages) texts.push_back(m.text);
    return texts;
  }

  void writeTrace(const std::string& text) {
    std::ofstream(state.traceFile, std::ios::binary) << text;
  }
  // Throws when the file does not exist, so check for existence first where that is in doubt.
  std::uintmax_t traceSize() const { return fs::file_size(state.traceFile); }
  // The database's trace switch, the system variable Brnx6:DebugQSAC.
  void setTracing(const char* value) {
    // Deleting first lets a test switch tracing more than once and leaves a single row. A failed
    // assertion here leaves this helper, not the test that called it.
    ASSERT_TRUE(
        database_->admin().run("DELETE FROM VSV WHERE IDVARIABLE = 'Brnx6:DebugQSAC';"
                               "INSERT INTO VSV (IDVARIABLE, DESCRIPCION, TIPO, VALOR)"
                               " VALUES ('Brnx6:DebugQSAC', 'Debug CrearQSAC', 'Numerica', '" +
                               std::string(value) + "')"));
  }

  HeadlessUi ui;
  LibraryState state;
  std::vector<std::string> runs;
  std::function<void(LibraryState&)> report;

 private:
  std::unique_ptr<testing::TestDatabase> database_;
  std::unique_ptr<SqlConnection> db_;
  std::unique_ptr<Library> library_;
  std::unique_ptr<Utility> utility_;
};

TEST_F(Window, OpeningStartsTheVisitEmptyWithTheBaseCriteria) {
  // The state starts out as another visit might have left it, with globals, queue rows and a
  // completed response, so the checks below tell what opening resets from what it keeps.
  state.GLO.TP_GENERA = "Mov. Contable";
  state.GLO.TIP_INF = "2";
  state.GLO.IMP_CEROS = 1;
  state.GLO.RPT = 1;
  state.GLO.ANO = "2025";
  state.GLO.MES_F = "12";
  state.GLO.COMPROBANTE = "CE";
  state.QMCH.clear();
  state.QMCH.add();
  state.QGDTS.clear();
  state.QGDTS->CODIGO = "viejo";
  state.QGDTS.add();
  state.flags.response = SharedFlags::kCompleted;

  auto w = window();
  ASSERT_TRUE(w->open());
  EXPECT_TRUE(w->isOpen());
  EXPECT_EQ(w->reportItems(), std::vector<std::string>(reportList().begin(), reportList().end()));
  EXPECT_TRUE(state.GLO.TP_GENERA.empty());
  EXPECT_EQ(state.GLO.TIP_INF, "2") << "the report kind is kept from one visit to the next";
  EXPECT_EQ(state.GLO.IMP_CEROS, 0);
  EXPECT_EQ(state.GLO.RPT, 0);
  EXPECT_TRUE(state.GLO.ANO.empty() && state.GLO.MES_F.empty() && state.GLO.COMPROBANTE.empty());
  EXPECT_EQ(state.QMCH.records(), 0u);
  EXPECT_EQ(state.flags.response, SharedFlags::kNone);

  // The caches hold the company's rows and nothing of before.
  EXPECT_EQ(state.QGDTS.records(), 1u);
  // A queue's fields are read through its buffer, so the record has to be fetched before its
  // description can be checked.
  ASSERT_TRUE(state.QGDTS.get(1));
  EXPECT_EQ(state.QGDTS->DESCRIPCION, "Ventas");
  EXPECT_EQ(state.QGDTR.records(), 1u);
  EXPECT_EQ(state.QCUE.records(), 1u);
  EXPECT_EQ(state.QCUI.records(), 1u);

  const std::vector<QCLRow> rows = w->criteria();
  // Fourteen criteria are offered before a report is chosen; reports such as Mov. Contable add
  // their own to these.
  EXPECT_EQ(rows.size(), 14u);
  for (const QCLRow& r : rows) {
    EXPECT_EQ(r.CNS, 0);
    EXPECT_TRUE(r.DESDE.empty() && r.HASTA.empty());
  }
  // The period criterion filters on an expression, year joined to month, and not on a single
  // column.
  EXPECT_EQ(criterion(*w, "Periodo")->CAMPO, "ANO || MES");
  EXPECT_EQ(criterion(*w, "Ccosto")->IND_CIA, 1) << "from the dimension definitions just loaded";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Window, TheFirstVisitOffersTheSummaryKindAsTheCommandLineDoes) {
  state.GLO.TIP_INF.clear();
  auto w = window();
  ASSERT_TRUE(w->open());
  EXPECT_EQ(state.GLO.TIP_INF, "1");
}

TEST_F(Window, AUserWithoutTheRightGetsNoWindow) {
  // This user has no row in SPU. The right is checked before anything else, so a refused opening
  // leaves the host's state as it was.
  state.ZUL.USUARIO = "VISITANTE";
  state.GLO.TP_GENERA = "Mov. Contable";
  auto w = window();
  EXPECT_FALSE(w->open());
  EXPECT_FALSE(w->isOpen());
  EXPECT_EQ(state.GLO.TP_GENERA, "Mov. Contable") << "nothing was cleared";
  EXPECT_EQ(state.QGDTS.records(), 0u) << "nothing was loaded";
}

TEST_F(Window, ControlRightsApplyToTheWindowsButtons) {
  // The user keeps the right to the window; joining the group named in the SCC row is what brings
  // the button's restriction into force.
  state.ZUL.GRUPO = "AUX";
  testing::Events events;
  testing::RecordingWindow view(events);
  auto w = window();
  // The view is attached before opening because opening is when the control rights are applied to
  // it.
  w->setView(&view);
  ASSERT_TRUE(w->open());
  EXPECT_EQ(view.disabled, std::vector<std::string>{"?Button3"});
  EXPECT_TRUE(view.hidden.empty());
}

TEST_F(Window, CriteriaEditedInTheFormSurviveOtherReports) {
  auto w = window();
  ASSERT_TRUE(w->open());
  w->chooseReport("Mov. Contable");
  EXPECT_EQ(state.GLO.TP_GENERA, "Mov. Contable");
  EXPECT_EQ(w->criteria().size(), 21u);

  int forms = 0;
  // Stands in for the form: it finds the highlighted row in the queue's buffer, changes it there
  // and writes it back with put().
  w->setCriterionForm([&](LibraryState& s) {
    ++forms;
    EXPECT_EQ(s.QCL->CLASIFICA, "Comprobante") << "the form gets the highlighted row";
    s.QCL->CNS = 3;
    s.QCL->DESDE = "CE";
    s.QCL->HASTA = "CE";
    s.QCL.put();
  });
  ASSERT_EQ(w->editCriterion(positionOf(*w, "Comprobante")), ParameterWindow::EditResult::Edited);
  EXPECT_EQ(forms, 1);
  // The other rows still have priority 0, so the 3 given in the form moves this one to the end.
  EXPECT_EQ(w->criteria().back().CLASIFICA, "Comprobante") << "sorted by priority";

  // This report does not offer the voucher type, so the list drops from 21 rows to 14. The values
  // entered are kept aside and come back with the next report that has the criterion.
  w->chooseReport("Balance General");
  EXPECT_EQ(w->criteria().size(), 14u);
  EXPECT_FALSE(criterion(*w, "Comprobante").has_value());

  w->chooseReport("Mov. Contable");
  EXPECT_EQ(w->criteria().size(), 21u);
  const auto back = criterion(*w, "Comprobante");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->CNS, 3);
  EXPECT_EQ(back->DESDE, "CE");
  EXPECT_EQ(back->HASTA, "CE");
}

TEST_F(Window, ACancelledFormChangesNothing) {
  auto w = window();
  ASSERT_TRUE(w->open());
  ASSERT_TRUE(w->setCriterion("Cuenta", 1, "1105", "1110"));
  // Without put() the change stays in the buffer. The window has to read the row again afterwards,
  // or the buffer would still hold 9999 while the list says 1105.
  w->setCriterionForm([](LibraryState& s) {
    s.QCL->DESDE = "9999";  // typed into the form, then cancelled: never written back
  });
  // Edited says that the form was run, not that the row changed.
  ASSERT_EQ(w->editCriterion(positionOf(*w, "Cuenta")), ParameterWindow::EditResult::Edited);
  EXPECT_EQ(criterion(*w, "Cuenta")->DESDE, "1105");
  EXPECT_EQ(state.QCL->DESDE, "1105") << "the buffer holds the row as the list has it";
  // Position 99 lies beyond the list, so no form is run.
  EXPECT_EQ(w->editCriterion(99), ParameterWindow::EditResult::NoRow);
}

TEST_F(Window, TheDocumentCriterionNeedsASinglePeriod) {
  auto w = window();
  ASSERT_TRUE(w->open());
  w->chooseReport("Mov. por Comprobante/Docto");
  // Two months, from 202501 to 202502, are enough for a refusal, and it comes before the form is
  // shown. The second attempt differs in the period alone, which becomes 202502 to 202502.
  ASSERT_TRUE(w->setCriterion("Periodo", 1, "202501", "202502"));
  ASSERT_TRUE(w->setCriterion("Comprobante", 2, "CE", "CE"));
  int forms = 0;
  w->setCriterionForm([&](LibraryState&) { ++forms; });

  EXPECT_EQ(w->editCriterion(positionOf(*w, "Documento")), ParameterWindow::EditResult::Refused);
  EXPECT_EQ(forms, 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Revise");
  EXPECT_EQ(ui.messages[0].text, "Debe seleccionar un solo periodo contable");
  EXPECT_EQ(ui.messages[0].icon, Icon::Exclamation);
  EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);

  ASSERT_TRUE(w->setCriterion("Periodo", 1, "202502", "202502"));
  EXPECT_EQ(w->editCriterion(positionOf(*w, "Documento")), ParameterWindow::EditResult::Edited);
  EXPECT_EQ(forms, 1);
}

TEST_F(Window, InformeShowsEveryFailedCheckInTurnAndRunsNothing) {
  auto w = window();
  ASSERT_TRUE(w->open());
  w->chooseReport("Estado de Resultados Mensual");
  // Neither a period nor a report type has been set. The checks do not stop at the first failure,
  // so both messages appear, in this order.
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Refused);
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Debe seleccionar el periodo",
                                                      "Debe Indicar el Tipo de Informe"}));
  for (const Message& m : ui.messages) EXPECT_EQ(m.caption, "Revise");
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(state.flags.response, SharedFlags::kNone);

  // Cleared so that each part of the test sees just its own messages.
  ui.messages.clear();
  w->chooseReport("Presupuesto Comparativo Anual");
  ASSERT_TRUE(w->setCriterion("Periodo", 1, "200401", "200412"));
  // The first year must be strictly less than the last, so 2004 to 2004 is refused. The period set
  // above is refused as well, because this report takes years instead.
  ASSERT_TRUE(w->setCriterion("Año", 2, "2004", "2004"));
  ASSERT_TRUE(w->setCriterion("Presupuesto", 3, "P04", "P04"));
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Refused);
  EXPECT_EQ(messageTexts(),
            (std::vector<std::string>{"No Debe Seleccionar Periodo",
                                      "El Año Inicial debe ser Menor al Año Final"}));

  ui.messages.clear();
  w->chooseReport("Presupuesto Mensual");
  // Two consecutive months, but in different years: what counts is the year part of both ends,
  // 2003 against 2004.
  ASSERT_TRUE(w->setCriterion("Periodo", 1, "200312", "200401"));
  ASSERT_TRUE(w->setCriterion("Presupuesto", 3, "P04", "P04"));
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Refused);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"No Puede Seleccionar Años Diferentes"});
  EXPECT_TRUE(runs.empty());
}

TEST_F(Window, InformeRunsTheReportOfTheName) {
  auto w = window();
  ASSERT_TRUE(w->open());
  w->chooseReport("Presupuesto PyG Mensual");
  w->chooseType("1");
  w->setPrintZeros(true);
  ASSERT_TRUE(w->setCriterion("Periodo", 1, "202501", "202503"));
  ASSERT_TRUE(w->setCriterion("Tipo de Informe", 2, "G1", "G1"));
  ASSERT_TRUE(w->setCriterion("Presupuesto", 3, "P25", "P25"));
  // Leftovers of the host that must not reach the report: the filter and the order are emptied
  // before it runs.
  state.GLO.FILTRADO = "filtro del anfitrión";
  state.GLO.ORDEN = "orden";
  state.GLO.TREG = 77;
  report = [](LibraryState& s) {
    EXPECT_TRUE(s.GLO.FILTRADO.empty() && s.GLO.ORDEN.empty());
    EXPECT_EQ(s.GLO.TIP_INF, "1");
    EXPECT_EQ(s.GLO.IMP_CEROS, 1);
    // The report leaves a value behind on purpose, and the window sets the counter back to 0 after
    // the run.
    s.GLO.TREG = 5;
  };

  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Ran);
  // The recorder puts the procedure before the report's name, which shows that the name chosen in
  // the window selected RptPyG.
  EXPECT_EQ(runs, std::vector<std::string>{"RptPyG Presupuesto PyG Mensual"});
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(state.GLO.TREG, 0);
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);
  EXPECT_TRUE(w->isOpen()) << "the window stays open for further reports";
}

TEST_F(Window, AReportWithoutItsProcedureIsSaidSo) {
  // The default table knows the procedure names but has nothing to run for them. The criteria
  // below are valid, so the run gets past the checks and stops at the missing procedure, with no
  // response set.
  ParameterWindow w(state, context(), DispatchTable());
  ASSERT_TRUE(w.open());
  w.chooseReport("Balance de Prueba");
  ASSERT_TRUE(w.setCriterion("Periodo", 1, "202501", "202512"));
  EXPECT_EQ(w.runReport(), ParameterWindow::RunResult::NotAvailable);
  EXPECT_EQ(messageTexts(),
            std::vector<std::string>{"El informe \"Balance de Prueba\" aún no está disponible"});
  EXPECT_EQ(state.flags.response, SharedFlags::kNone);
}

TEST_F(Window, TheTraceFileIsEmptiedBeforeAReportAndShownWhenItWasWritten) {
  setTracing("1");
  auto w = window();
  ASSERT_TRUE(w->open());
  w->chooseReport("Balance de Prueba");
  ASSERT_TRUE(w->setCriterion("Periodo", 1, "202501", "202512"));

  // Left over from an earlier report; this one writes nothing.
  writeTrace("SELECT viejo\r\n");
  // Starts at a size the file does not have, so the zero checked below must have been measured
  // during the run. It shows that the file is emptied before the report starts, not after it.
  std::uintmax_t seenByReport = 99;
  report = [&](LibraryState&) { seenByReport = traceSize(); };
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Ran);
  EXPECT_EQ(seenByReport, 0u);
  ASSERT_TRUE(fs::exists(state.traceFile)) << "re-created empty";
  EXPECT_EQ(traceSize(), 0u);
  // A trace that is still empty after the run is not opened for the user.
  EXPECT_TRUE(ui.openedFiles.empty());

  // This report writes to the trace itself, which is what makes the window open the file
  // afterwards.
  report = [](LibraryState& s) {
    Trace trace(s.traceFile);
    trace.append("SELECT * FROM SAC");
  };
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Ran);
  EXPECT_EQ(ui.openedFiles, std::vector<std::string>{state.traceFile});
  EXPECT_GT(traceSize(), 0u) << "kept for the program that shows it";
  EXPECT_TRUE(ui.messages.empty());

  // Failing to show the trace costs one message and nothing more: the run still counts as Ran and
  // the response is completed.
  ui.openSucceeds = false;
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Ran);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "");
  // With no cause given by the desktop, the message falls back on the text that openFailureText
  // has for 31, followed by the path.
  EXPECT_EQ(ui.messages[0].text, "No program associated with this file\n" + state.traceFile);
  EXPECT_EQ(state.flags.response, SharedFlags::kCompleted);

  // The desktop's own cause, where it gives one.
  ui.whyNotOpened = "No program opens files on this desktop (xdg-open is not installed)";
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Ran);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, ui.whyNotOpened + "\n" + state.traceFile);

  // With tracing off the file is not the window's: it is neither emptied nor shown.
  setTracing("0");
  writeTrace("lo de otro\n");
  report = [](LibraryState&) {};
  EXPECT_EQ(w->runReport(), ParameterWindow::RunResult::Ran);
  EXPECT_EQ(contentsOf(state.traceFile), "lo de otro\n");
  // The three runs that wrote a trace each asked for it to be opened, the two failed attempts
  // included; the run with tracing off added none.
  EXPECT_EQ(ui.openedFiles.size(), 3u);
}

// The trace is written only into a regular file of its own: never through a symbolic link, and
// a pipe or a device there is neither waited on nor written.
TEST(TraceFile, NeitherFollowsALinkNorWritesAPipe) {
  // The process number in the name keeps test programs running side by side apart; the removal
  // below clears what an earlier one with the same number may have left.
  const fs::path folder = fs::temp_directory_path() / ("brnx6-trace-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path kept = folder / "kept.txt", link = folder / "RRU.TXT", pipe = folder / "pipe";
  std::ofstream(kept) << "no es la traza\n";
  fs::create_symlink(kept, link);
  // Opening a pipe for writing normally waits for a reader. None exists here, so a trace that
  // opened it that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& path : {link, pipe, fs::path("/dev/null")}) {
    SCOPED_TRACE(path.string());
    // Clearing reports failure for all three paths, and appending and closing afterwards must pass
    // without effect.
    EXPECT_FALSE(clearTrace(path.string()));
    Trace trace(path.string());
    trace.append("SELECT 1");
    trace.close();
  }
  EXPECT_EQ(contentsOf(kept), "no es la traza\n");
  // The link itself must survive too: it is neither replaced by a new file nor removed.
  EXPECT_TRUE(fs::is_symlink(link));

  const fs::path own = folder / "own.txt";
  std::ofstream(own) << "viejo\n";
  // The counterpart to the refusals above: an ordinary file is accepted and emptied.
  EXPECT_TRUE(clearTrace(own.string()));
  EXPECT_EQ(fs::file_size(own), 0u);
  fs::remove_all(folder);
}

TEST_F(Window, ClosingEmptiesTheVisitAndReopeningStartsAfresh) {
  auto w = window();
  ASSERT_TRUE(w->open());
  w->chooseReport("Mov. Contable");
  ASSERT_TRUE(w->setCriterion("Comprobante", 1, "CE", "CE"));
  w->setPrintZeros(true);
  w->chooseType("2");

  // Closing without having run a report answers the caller with a cancellation. The criteria, the
  // caches and the choices are emptied, but the report kind "2" stays for the next visit.
  w->close();
  EXPECT_FALSE(w->isOpen());
  EXPECT_EQ(state.flags.response, SharedFlags::kCancelled);
  EXPECT_EQ(state.QCL.records(), 0u);
  EXPECT_EQ(
      state.QGDTS.records() + state.QGDTR.records() + state.QCUE.records() + state.QCUI.records(),
      0u);
  EXPECT_TRUE(state.GLO.TP_GENERA.empty());
  EXPECT_EQ(state.GLO.IMP_CEROS, 0);
  EXPECT_EQ(state.GLO.TIP_INF, "2");

  // The same window object is opened again, so values kept aside for its criteria would show up
  // here if closing had not dropped them.
  ASSERT_TRUE(w->open());
  EXPECT_TRUE(state.GLO.TP_GENERA.empty());
  EXPECT_EQ(w->criteria().size(), 14u);
  w->chooseReport("Mov. Contable");
  const auto voucher = criterion(*w, "Comprobante");
  ASSERT_TRUE(voucher.has_value());
  EXPECT_EQ(voucher->CNS, 0) << "no value of the earlier visit comes back";
  EXPECT_TRUE(voucher->DESDE.empty());
}

// A number without a text of its own, such as 4 or 33, gives an empty string rather than a general
// message.
TEST(OpenFailures, EveryKnownResultHasItsText) {
  EXPECT_EQ(openFailureText(2), "File not found");
  EXPECT_EQ(openFailureText(11), "Invalid program file.  Non Windows or corrupt .exe file");
  EXPECT_EQ(openFailureText(31), "No program associated with this file");
  EXPECT_EQ(openFailureText(4), "");
  EXPECT_EQ(openFailureText(33), "");
}

}  // namespace
}  // namespace brnx6
