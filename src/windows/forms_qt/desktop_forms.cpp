/*
 * Gives the window logic its Qt dialogs, ties them to the export and the form context, and can
 * draw one named window into a PNG file. A procedure asks the views for its window, and make
 * builds the dialog, wrapped when a snapshot path is waiting. The snapshot function prepares the
 * shared state, runs the real procedure against such views, puts the state back and then asks the
 * views whether the picture was written.
 */
#include "windows/forms_qt/desktop_forms.h"

#include <QApplication>
#include <QWidget>

#include "shell/sqlutil.h"
#include "windows/forms_qt/criterion_form_view.h"
#include "windows/forms_qt/movements_browser_view.h"
#include "windows/forms_qt/selection_view.h"
#include "windows/forms_qt/selector_views.h"
#include "windows/queue_rows.h"

namespace brnx6 {

// An open modal window comes first, so that a selector called from a form lies over that form and
// not over the main window. The result may be null, which gives a dialog without a parent.
QWidget* QtFormViews::parent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (parent_ != nullptr) return parent_;
  return QApplication::activeWindow();
}

template <class View, class Logic>
std::unique_ptr<ModalWindow> QtFormViews::make(Logic& logic) {
  auto view = std::make_unique<View>(logic, snapshot_.empty() ? parent() : nullptr);
  if (!snapshot_.empty()) {
    // Drawn, not shown: the window reports whether its picture was written once it has run.
    view->snapshotTo(snapshot_);
    // The path serves one window: cleared here, it leaves the next one to be shown normally.
    snapshot_.clear();
    // The procedure owns the view and destroys it before the caller can ask for the outcome. The
    // wrapper therefore copies the result into the views' own written_, which must outlive it, and
    // passes the shell's calls on so that rights and geometry still reach the dialog.
    struct Drawn : ModalWindow {
      Drawn(std::unique_ptr<View> v, bool& written) : view(std::move(v)), written(written) {}
      void run() override {
        view->run();
        written = view->snapshotWritten();
      }
      void alertKey(ShellKey key) override { view->alertKey(key); }
      void disableControl(std::string_view c) override { view->disableControl(c); }
      void hideControl(std::string_view c) override { view->hideControl(c); }
      WindowGeometry geometry() const override { return view->geometry(); }
      void setGeometry(const WindowGeometry& g) override { view->setGeometry(g); }
      std::unique_ptr<View> view;
      bool& written;
    };
    return std::make_unique<Drawn>(std::move(view), written_);
  }
  return view;
}

std::unique_ptr<ModalWindow> QtFormViews::criterionForm(CriterionFormWindow& logic) {
  return make<CriterionFormView>(logic);
}
std::unique_ptr<ModalWindow> QtFormViews::lookup(SelectionWindow& logic) {
  return make<SelectionView>(logic);
}
std::unique_ptr<ModalWindow> QtFormViews::yearSelector(YearSelector& logic) {
  return make<YearSelectorView>(logic);
}
std::unique_ptr<ModalWindow> QtFormViews::definitionSelector(DefinitionSelector& logic) {
  return make<DefinitionSelectorView>(logic);
}
std::unique_ptr<ModalWindow> QtFormViews::consecutiveSelector(ConsecutiveSelector& logic) {
  return make<ConsecutiveSelectorView>(logic);
}
std::unique_ptr<ModalWindow> QtFormViews::movementsBrowser(MovementsBrowser& logic) {
  return make<MovementsBrowserView>(logic);
}
std::unique_ptr<ModalWindow> QtFormViews::frame(FrameWindow& logic) {
  return make<FrameView>(logic);
}

// The members are built in the order of their declaration: the exporter needs the chooser, and the
// context refers to the views and the exporter. Changing that order would hand out objects not yet
// built.
DesktopForms::DesktopForms(LibraryState& state, ShellContext shell, QWidget* parent)
    : chooser_(parent),
      exporter_(*state.ui, chooser_),
      views_(parent),
      context_(state, shell, views_) {
  context_.exporter = &exporter_;
}

CriterionForm desktopCriterionForm(LibraryState& state, ShellContext shell, QWidget* parent) {
  // The hook shares ownership of the forms, so copies of it work on one context and its records.
  // The context refers to `state`, which must outlive the hook; the state passed at the call is
  // ignored.
  auto forms = std::make_shared<DesktopForms>(state, shell, parent);
  return [forms](LibraryState&) { FrmClaMCH(forms->context()); };
}

namespace {

// A name added here needs its own branch in snapshotFormWindow, whose last branch would otherwise
// run FrameMCH for it.
constexpr std::string_view kFormWindows[] = {"FrmClaMCH", "SlcMCP",  "SlcCPCano",
                                             "SlcIDF",    "SlcCBTN", "FrameMCH"};

// The first row of a statement, or nothing when it has none.
std::vector<std::string> firstRow(FormContext& ctx, const std::string& sql) {
  const auto rows = queryRows(ctx, sql);
  return rows.empty() ? std::vector<std::string>{} : rows.front();
}

// The voucher type, year and month with the most vouchers of the company.
std::vector<std::string> busiestPeriod(FormContext& ctx) {
  // Periods with equal counts are settled by the lower year, then month, then voucher type. A
  // company without vouchers gives an empty result, which callers detect by its size.
  return firstRow(ctx, "SELECT COMPROBANTE, ANO, MES FROM MCP WHERE COMPANIA = " +
                           FNSQLFMT(ctx.db(), ctx.company()) +
                           " GROUP BY COMPROBANTE, ANO, MES"
                           " ORDER BY COUNT(*) DESC, ANO, MES, COMPROBANTE LIMIT 1");
}

}  // namespace

bool isFormWindow(std::string_view procedure) {
  for (std::string_view w : kFormWindows)
    if (w == procedure) return true;
  return false;
}

bool snapshotFormWindow(LibraryState& state, ShellContext shell, std::string_view procedure,
                        const std::filesystem::path& png, std::string& why) {
  if (!isFormWindow(procedure)) {
    why = "no window to draw for \"" + std::string(procedure) + "\"";
    return false;
  }
  DesktopForms forms(state, shell);
  FormContext& ctx = forms.context();
  // The branches below overwrite the globals and the criterion queue, so both are copied first,
  // the queue's buffer apart from its rows.
  const Globals keptGlobals = state.GLO;
  const std::vector<QCLRow> keptRows = rowsOf(state.QCL);
  const QCLRow keptBuffer = state.QCL.buffer();
  forms.views().snapshotNext(png.string());
  shell.flags.request = SharedFlags::kSelect;

  if (procedure == "FrmClaMCH") {
    const auto bounds = firstRow(ctx, "SELECT MIN(CUENTA), MAX(CUENTA) FROM CUE WHERE COMPANIA = " +
                                          FNSQLFMT(ctx.db(), ctx.company()) +
                                          " AND TIPO = " + FNSQLFMT(ctx.db(), "Detalle"));
    state.QCL.clear();
    state.QCL->CNS = 1;
    state.QCL->CLASIFICA = "Cuenta";
    state.QCL->CAMPO = "CUENTA";
    state.QCL->DESDE = bounds.size() > 0 ? bounds[0] : "";
    state.QCL->HASTA = bounds.size() > 1 ? bounds[1] : "";
    state.QCL.add();
    // The form edits the criterion just added, so the select request set above gives way to
    // change.
    shell.flags.request = SharedFlags::kChange;
    FrmClaMCH(ctx);
  } else if (procedure == "SlcMCP") {
    const auto busiest = busiestPeriod(ctx);
    DTOGroup DTO;
    if (busiest.size() == 3) {
      DTO.COMPROBANTE = busiest[0];
      // Year and month are joined as text: "2023" and "04" give "202304".
      DTO.PERIODO = busiest[1] + busiest[2];
    }
    SlcMCP(ctx, DTO);
  } else if (procedure == "SlcCBTN") {
    // A voucher type already chosen in the globals is kept, along with its period; the busiest one
    // fills in when there is none.
    if (state.GLO.COMPROBANTE.empty()) {
      const auto busiest = busiestPeriod(ctx);
      if (busiest.size() == 3) {
        state.GLO.COMPROBANTE = busiest[0];
        state.GLO.ANO = busiest[1];
        state.GLO.MES = busiest[2];
      }
    }
    SlcCBTN(ctx);
  } else if (procedure == "SlcCPCano") {
    SlcCPCano(ctx);
  } else if (procedure == "SlcIDF") {
    SlcIDF(ctx);
  } else {
    FrameMCH(ctx);
  }

  state.GLO = keptGlobals;
  setRows(state.QCL, keptRows);
  // The buffer goes back last, over whatever refilling the rows left in it.
  state.QCL.buffer() = keptBuffer;
  shell.flags.request = SharedFlags::kNone;
  // Still false when the procedure refused to open, since the window then never ran.
  if (!forms.views().snapshotWritten()) {
    why = "the window of \"" + std::string(procedure) + "\" was not drawn into " + png.string() +
          " (the user may not open it, or the file cannot be written)";
    return false;
  }
  return true;
}

}  // namespace brnx6
