#include "windows/parameter_window.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/trace.h"
#include "windows/caches.h"
#include "windows/queue_rows.h"
#include "windows/validations.h"

namespace brnx6 {

namespace {

// The opener's result when the desktop has no program for the file: the seam of the user
// interface says only whether the file could be opened.
constexpr int kNoAssociation = 31;

}  // namespace

ParameterWindow::ParameterWindow(LibraryState& state, ShellContext shell, DispatchTable dispatch)
    : state_(state),
      context_(shell),
      dispatch_(std::move(dispatch)),
      catalogue_(state.QCL, state.QGDTR) {
  // Checked once here because the methods below use both pointers without testing them.
  if (state.ui == nullptr || state.accounting == nullptr) {
    throw std::logic_error("the parameter window needs the state's database and user interface");
  }
}

ParameterWindow::~ParameterWindow() {
  // Ends a visit still open when the window is destroyed; after an ordinary close this does
  // nothing.
  close();
}

bool ParameterWindow::open() {
  // A second call leaves the running visit and its entered values untouched.
  if (open_) return true;
  shell_.emplace(context_, std::string(kProcedure));
  // Anything but Benign refuses the visit. Dropping the shell then also makes takeKey do nothing.
  if (shell_->open(*this) != Level::Benign) {
    shell_.reset();
    return false;
  }
  open_ = true;
  catalogue_.rebuild(state_.GLO.TP_GENERA);
  return true;
}

ShellWindow* ParameterWindow::openOwn() {
  QFROM_.assign(reportList().begin(), reportList().end());
  // This resets every queue of the state, so it runs before anything is loaded into it.
  clearing();
  catalogue_.forget();
  loadWindowCaches(state_, *state_.accounting, *state_.ui);
  // The host names the database's concatenation operator; without it, the connection's own.
  std::string_view op = trim(state_.GLO.DRIVERPEGAR.str());
  if (op.empty()) op = state_.accounting->concatOperator();
  // Set before open rebuilds the criteria, so that they are built with this database's way of
  // joining year and month.
  catalogue_.setPeriodColumn(periodColumn(op));
  // "Tipo de Informe" keeps the kind of the last visit; before any it is the first it offers,
  // "1 -Resumido", as the command line's default, so that what runs is what the window shows.
  if (state_.GLO.TIP_INF != "1" && state_.GLO.TIP_INF != "2") state_.GLO.TIP_INF = "1";
  return view_;
}

std::vector<std::string> ParameterWindow::rightsControls() const {
  return {"?Button2", "?Button3", "?Cancel"};
}

void ParameterWindow::closeOwn() {
  clearing();
}

void ParameterWindow::close() {
  if (!open_) return;
  // The shell must still exist to run its closing steps, so it is released only afterwards.
  shell_->close(*this);
  shell_.reset();
  catalogue_.forget();
  open_ = false;
  // Replaces the completed response that a report run during the visit may have left.
  context_.flags.response = SharedFlags::kCancelled;
}

// TIP_INF is not cleared here, which is how the kind of report survives from one visit to the
// next.
void ParameterWindow::clearing() {
  state_.resetAllQueues();
  Globals& GLO = state_.GLO;
  GLO.ANO.clear();
  GLO.MES.clear();
  GLO.TP_GENERA.clear();
  GLO.ANO_I.clear();
  GLO.MES_I.clear();
  GLO.ANO_F.clear();
  GLO.MES_F.clear();
  GLO.COMPROBANTE.clear();
  GLO.IMP_CEROS = 0;
  GLO.RPT = 0;
}

void ParameterWindow::chooseReport(std::string_view name) {
  state_.GLO.TP_GENERA = name;
  catalogue_.rebuild(state_.GLO.TP_GENERA);
}

void ParameterWindow::chooseType(std::string_view tipInf) {
  state_.GLO.TIP_INF = tipInf;
}

void ParameterWindow::setPrintZeros(bool printZeros) {
  state_.GLO.IMP_CEROS = printZeros ? 1 : 0;
}

std::vector<QCLRow> ParameterWindow::criteria() {
  return rowsOf(state_.QCL);
}

void ParameterWindow::revise(const std::string& text) {
  Message m;
  m.caption = "Revise";
  m.text = text;
  m.icon = Icon::Exclamation;
  m.buttons = Buttons::Ok;
  state_.ui->message(m);
}

ParameterWindow::EditResult ParameterWindow::editCriterion(std::size_t position) {
  Queue<QCLRow>& QCL = state_.QCL;
  if (!QCL.get(position)) return EditResult::NoRow;
  // A copy, because the record buffer can be overwritten by later reads of the queue.
  const QCLRow highlighted = QCL.buffer();
  if (const auto failure = editCriterionFailure(rowsOf(QCL), highlighted)) {
    revise(*failure);
    return EditResult::Refused;
  }
  // Reads the row again so that the form finds it in the buffer, whatever the checks above left
  // there.
  QCL.get(position);
  // Taken before the form runs, since the form works on this same buffer. Without a form set, the
  // row is saved as it stands.
  const std::string campo = QCL->CAMPO.str();
  if (form_) form_(state_);
  // Reading the row again drops what the form changed without writing it back.
  catalogue_.saveEdited(campo);
  // Sorting can move the row, so the caller's position may point to another criterion afterwards.
  QCL.sort<&QCLRow::CNS>();
  return EditResult::Edited;
}

bool ParameterWindow::setCriterion(std::string_view clasifica, int cns, std::string_view desde,
                                   std::string_view hasta) {
  Queue<QCLRow>& QCL = state_.QCL;
  // Positions start at 1. When no name matches, the loop ends one past the last row: with three
  // rows pos is 4, which the test below turns into false.
  std::size_t pos = 1;
  while (QCL.get(pos) && !sameName(QCL->CLASIFICA, clasifica)) ++pos;
  if (pos > QCL.records()) return false;
  QCL->CNS = cns;
  QCL->CNS1 = cns;
  QCL->DESDE = desde;
  QCL->HASTA = hasta;
  // The assignments above change only the buffer; put writes them into the row, and it must come
  // before the sort reads other rows.
  QCL.put();
  catalogue_.saveEdited(QCL->CAMPO.str());
  QCL.sort<&QCLRow::CNS>();
  return true;
}

ParameterWindow::RunResult ParameterWindow::runReport() {
  Globals& GLO = state_.GLO;
  GLO.FILTRADO.clear();
  GLO.ORDEN.clear();
  // The trace file is touched only while the database traces; one that cannot be emptied is left
  // as it is: tracing is a maintainer's aid and never stops a report.
  const bool tracing = !state_.traceFile.empty() && state_.accounting != nullptr &&
                       tracingSwitchedOn(*state_.accounting);
  if (tracing) clearTrace(state_.traceFile);

  const std::vector<std::string> failures =
      reportCriteriaFailures(rowsOf(state_.QCL), GLO.TP_GENERA);
  for (const std::string& failure : failures) revise(failure);
  if (!failures.empty()) return RunResult::Refused;
  for (const std::string& notice : comparedBoundsNotices(rowsOf(state_.QCL), GLO.TP_GENERA)) {
    Message m;
    m.caption = "Aviso";
    m.text = notice;
    m.icon = Icon::Asterisk;
    m.buttons = Buttons::Ok;
    state_.ui->message(m);
  }

  if (const DispatchEntry* entry = dispatch_.find(GLO.TP_GENERA)) {
    if (!entry->run) {
      revise(reportNotAvailable(entry->report));
      return RunResult::NotAvailable;
    }
    entry->run(state_);
  }
  if (tracing) showTraceFile();
  GLO.TREG = 0;
  context_.flags.response = SharedFlags::kCompleted;
  return RunResult::Ran;
}

void ParameterWindow::showTraceFile() {
  const std::string& path = state_.traceFile;
  if (path.empty()) return;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return;
  if (state_.ui->openWithAssociatedProgram(path)) return;
  // The cause the desktop gives; where it gives none, that no program opens such a file.
  std::string text = state_.ui->openFailure();
  if (text.empty()) text = openFailureText(kNoAssociation);
  Message m;
  m.text = text + "\n" + std::string(rtrim(path));
  m.icon = Icon::None;
  m.buttons = Buttons::Ok;
  state_.ui->message(m);
}

void ParameterWindow::takeKey(ShellKey key) {
  // The shell exists only between open and close, so keys arriving outside a visit are ignored.
  if (shell_) shell_->takeKey(key);
}

// Each result is a string literal, so the view stays valid after the call. Unlisted codes give an
// empty text, which a caller can test for.
std::string_view openFailureText(int result) {
  switch (result) {
    case 0:
      return "Out of memory or file is corrupt when running program";
    case 2:
      return "File not found";
    case 3:
      return "Path not found";
    case 5:
      return "Sharing violation";
    case 6:
      return "Data segment error";
    case 8:
      return "Not enough memory to run program";
    case 10:
      return "Incorrect Windows version";
    case 11:
      return "Invalid program file.  Non Windows or corrupt .exe file";
    case 12:
      return "Not a Windows program";
    case 13:
      return "MS-DOS 4.0 program";
    case 14:
      return "Unknown program type";
    case 15:
      return "Can not run a real mode program";
    case 16:
      return "This program is already running and can only have one instance running";
    case 19:
      return "This is a compressed program file";
    case 20:
      return "One or more run time libraries are missing or corrupt";
    case 21:
      return "This program requires 32bit extension for Windows";
    case 31:
      return "No program associated with this file";
    default:
      return "";
  }
}

}  // namespace brnx6
