/*
 * Runs a procedure's opening and closing in a fixed order around the steps it supplies itself. The
 * procedure's name is the key throughout: for the rights lookups, the stored position and the
 * error-reporting object. open() leaves the caller's request, the rights sum and the window in the
 * shell, where later steps, the key handling and close() find them. A caller that runs the single
 * steps itself must take the request before the flags are reset.
 */
#include "shell/procedure_shell.h"

#include <algorithm>

namespace brnx6 {

ProcedureShell::ProcedureShell(ShellContext context, std::string name)
    : ctx_(context), name_(std::move(name)) {}

Level ProcedureShell::open(ShellProcedure& procedure) {
  nameToErrors();
  takeRequest();
  if (const Level l = procedure.managerStart(); l != Level::Benign) {
    clearErrorsName();
    return l;
  }
  resetFlags();
  if (!checkRight()) {
    clearErrorsName();
    return Level::Fatal;
  }
  computeRightsSum();
  window_ = procedure.openOwn();
  if (window_ != nullptr) {
    window_->alertKey(ShellKey::AltF12);
    applyControlRights(*window_, procedure.rightsControls());
    window_->alertKey(ShellKey::AltF11);
    restorePosition(*window_);
  }
  return Level::Benign;
}

// A refused manager close leaves window_ set, so close() can be run again. The window object must
// outlive closeOwn(), because its geometry is read afterwards.
Level ProcedureShell::close(ShellProcedure& procedure) {
  if (const Level l = procedure.managerClose(); l != Level::Benign) return l;
  procedure.closeOwn();
  if (window_ != nullptr) storePosition(*window_);
  window_ = nullptr;
  clearErrorsName();
  return Level::Benign;
}

void ProcedureShell::nameToErrors() {
  ctx_.library.errors().setProcedureName(name_);
}

void ProcedureShell::takeRequest() {
  request_ = ctx_.flags.request;
}

void ProcedureShell::resetFlags() {
  ctx_.flags.request = SharedFlags::kNone;
  ctx_.flags.response = SharedFlags::kNone;
}

bool ProcedureShell::checkRight() {
  ctx_.ZUL.PROCESO = name_;
  return ctx_.utility.O_VERIFI(ctx_.ZUL.USUARIO, ctx_.ZUL.APLICACION, name_);
}

void ProcedureShell::computeRightsSum() {
  const int sum = ctx_.ZUL.A_ADI + ctx_.ZUL.A_MOD + ctx_.ZUL.A_BOR + ctx_.ZUL.A_VERONLY;
  // Capped because the sum is kept in 8 bits: 256 would wrap to 0, which runRequest takes as
  // having no right at all.
  rightsSum_ = static_cast<std::uint8_t>(std::min(sum, 255));
}

void ProcedureShell::applyControlRights(ShellWindow& window,
                                        const std::vector<std::string>& controls) {
  ZULQUEUECTL_.free();
  const std::string perProcedure = ctx_.utility.LEERSPR(ctx_.ZUL.APLICACION, name_);
  const bool perControl = toLong(perProcedure) == 1;
  // The queue lists every control even when per-control rights are off, since takeKey passes it on
  // to ZUL045.
  for (const std::string& control : controls) {
    ZULQUEUECTL_.clear();
    ZULQUEUECTL_->NOMBRECONTROL = control;
    ZULQUEUECTL_.add();
    if (!perControl) continue;
    const std::string answer =
        ctx_.utility.LEERSCC(ctx_.ZUL.APLICACION, name_, control, ctx_.ZUL.GRUPO);
    // A short answer reads as blanks: "1D" disables the control, "1" alone hides it, and "2"
    // followed by a non-blank disables it only when the request is kChange.
    const char noEjec = answer.size() > 0 ? answer[0] : ' ';
    const char ver = answer.size() > 1 ? answer[1] : ' ';
    if (noEjec == '1') {
      if (ver == 'D' || ver == 'd') {
        window.disableControl(control);
      } else {
        window.hideControl(control);
      }
    } else if (noEjec == '2') {
      if (request_ == SharedFlags::kChange && ver != ' ') window.disableControl(control);
    }
  }
}

void ProcedureShell::restorePosition(ShellWindow& window) {
  if (const auto g = fetchWindowGeometry(ctx_.library.preferences(), name_)) {
    window.setGeometry(*g);
  }
}

void ProcedureShell::storePosition(const ShellWindow& window) {
  if (FileStatus done = storeWindowGeometry(ctx_.library.preferences(), name_, window.geometry());
      !done) {
    // A failed save is reported but not returned, so closing still completes.
    ctx_.library.errors().report(done.error);
  }
}

void ProcedureShell::clearErrorsName() {
  ctx_.library.errors().setProcedureName("");
}

std::string ProcedureShell::helpKey() const {
  std::string key = name_;
  std::replace(key.begin(), key.end(), ':', '_');
  return key;
}

void ProcedureShell::takeKey(ShellKey key) {
  if (key == ShellKey::AltF11) {
    const std::string help = helpKey();
    if (!trim(help).empty()) {
      ctx_.utility.O_TRAERTF(help, ctx_.ZUL.APLICACION, "brnx6", name_);
    }
    return;
  }
  std::string question = "Define Seguridad en brnx6| para el Procedimiento :| ? " + name_;
  std::replace(question.begin(), question.end(), '|', '\n');
  Message m;
  m.caption = upper("brnx6") + " VERSION " + std::string(rtrim(ctx_.ZUL.CNFOPCION.str()));
  m.text = question;
  m.icon = Icon::Exclamation;
  m.buttons = Buttons::YesCancel;
  m.defaultAnswer = Answer::Cancel;
  if (ctx_.library.ui().message(m) != Answer::Yes) return;
  // ZUL is shared, and another shell's checkRight may have put its own name here since this one
  // opened.
  ctx_.ZUL.PROCESO = name_;
  if (ctx_.utility.O_VERIFI(ctx_.ZUL.USUARIO, ctx_.ZUL.APLICACION, "ZUL045")) {
    ctx_.utility.ZUL045(ZULQUEUECTL_, ZULQUEUECMP_);
  }
}

std::uint8_t ProcedureShell::runRequest(std::uint8_t requested) const {
  return rightsSum_ == 0 ? SharedFlags::kViewOnly : requested;
}

}  // namespace brnx6
