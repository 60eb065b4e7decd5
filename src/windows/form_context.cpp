/*
 * Runs the forms' SQL reads and takes a form through opening, ending and closing. Opening hands
 * the shell a recorder in place of the view; it passes calls on and notes which controls the
 * rights hid or disabled, so the form's logic can ask later. Ending a form only stores the
 * response and marks it done, while closing is a separate step that the destructor also takes.
 */
#include "windows/form_context.h"

namespace brnx6 {

std::vector<std::vector<std::string>> queryRows(FormContext& ctx, const std::string& statement,
                                                bool* failed) {
  std::vector<std::vector<std::string>> rows;
  SqlConnection& db = ctx.db();
  bool ok = db.execute(statement);
  if (ok) {
    while (db.next()) {
      std::vector<std::string> row;
      row.reserve(static_cast<std::size_t>(db.columnCount()));
      for (int n = 1; n <= db.columnCount(); ++n) row.emplace_back(rtrim(db.column(n)));
      rows.push_back(std::move(row));
    }
    // next() returns false at the end of the rows and may do so after an error too, so the error
    // text decides. Rows read before a failure are still returned; only `failed` tells a caller
    // that the list may be cut short.
    ok = db.lastError().empty();
  }
  if (failed != nullptr) *failed = !ok;
  if (!ok) {
    ctx.ui().setClipboard(statement);
    Message m;
    m.text = db.lastError() + " " + statement;
    m.icon = Icon::Exclamation;
    m.buttons = Buttons::Ok;
    ctx.ui().message(m);
  }
  return rows;
}

// Only the first row is used. With no row the record keeps its former contents, so callers must
// heed the result.
bool readRecord(FormContext& ctx, Record& record, const std::vector<std::string>& columns,
                const std::string& statement) {
  const auto rows = queryRows(ctx, statement);
  if (rows.empty()) return false;
  record.assign(columns, rows.front());
  return true;
}

// Passes the shell's calls on to the view and notes what the rights did, so that the logic knows
// which controls the user may not use whatever its own layout shows.
class FormProcedure::RightsRecorder : public ShellWindow {
 public:
  RightsRecorder(FormProcedure& owner, ShellWindow* view) : owner_(owner), view_(view) {}
  void alertKey(ShellKey key) override {
    if (view_ != nullptr) view_->alertKey(key);
  }
  void disableControl(std::string_view control) override {
    owner_.disabled_.emplace(control);
    if (view_ != nullptr) view_->disableControl(control);
  }
  void hideControl(std::string_view control) override {
    owner_.hidden_.emplace(control);
    if (view_ != nullptr) view_->hideControl(control);
  }
  WindowGeometry geometry() const override {
    return view_ != nullptr ? view_->geometry() : WindowGeometry{};
  }
  void setGeometry(const WindowGeometry& geometry) override {
    if (view_ != nullptr) view_->setGeometry(geometry);
  }

 private:
  FormProcedure& owner_;
  ShellWindow* view_;
};

FormProcedure::FormProcedure(FormContext& ctx, std::string name)
    : ctx_(ctx), name_(std::move(name)) {}

FormProcedure::~FormProcedure() {
  close();
}

bool FormProcedure::open(ShellWindow* window) {
  if (open_) return true;
  window_ = window;
  recorder_ = std::make_unique<RightsRecorder>(*this, window);
  disabled_.clear();
  hidden_.clear();
  done_ = false;
  // The recorder must exist and the old notes be cleared before the shell opens, because the shell
  // may apply the rights during that call. opening() comes last, once the form counts as open.
  shell_.emplace(ctx_.shell, name_);
  if (shell_->open(*this) != Level::Benign) {
    shell_.reset();
    return false;
  }
  open_ = true;
  opening();
  return true;
}

ShellWindow* FormProcedure::openOwn() {
  return window_ != nullptr ? recorder_.get() : nullptr;
}

// Does nothing unless the form is open, so an explicit close followed by the destructor closes the
// shell once.
void FormProcedure::close() {
  if (!open_) return;
  shell_->close(*this);
  shell_.reset();
  open_ = false;
}

void FormProcedure::finish(std::uint8_t response) {
  ctx_.flags().response = response;
  done_ = true;
}

void FormProcedure::cancel() {
  finish(SharedFlags::kCancelled);
}

void FormProcedure::takeKey(ShellKey key) {
  if (shell_) shell_->takeKey(key);
}

bool FormProcedure::disabledByRights(std::string_view control) const {
  return disabled_.find(control) != disabled_.end();
}

bool FormProcedure::hiddenByRights(std::string_view control) const {
  return hidden_.find(control) != hidden_.end();
}

std::uint8_t FormProcedure::request() const {
  return shell_ ? shell_->request() : SharedFlags::kNone;
}

}  // namespace brnx6
