/*
 * Builds the sign-on dialog, in which each field feeds the next: a database fills the user list,
 * and a user fills the company list. The Directory does the reading, so the dialog itself holds no
 * connection. The values known beforehand are put back each time a list is refilled, and values()
 * gives what the fields hold at the end.
 */
#include "host/quendral/signon_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/qt_text.h"
#include "runtime/qtui/dialog_units.h"

namespace brnx6::quendral {
namespace {

// What the user typed, without the blanks around it.
std::string typed(const QString& s) {
  return str(s.trimmed());
}

}  // namespace

SignOnDialog::SignOnDialog(const SignOnValues& known, Directory& directory, QWidget* parent)
    : QDialog(parent), directory_(directory), known_(known) {
  setWindowTitle(QStringLiteral("Ingreso"));
  setFont(windowFont());

  database_ = new QLineEdit(qs(known.uri));
  database_->setObjectName("database");
  database_->setPlaceholderText(QStringLiteral("sqlite:demo.db"));
  database_->setMinimumWidth(300);
  user_ = new QComboBox;
  user_->setObjectName("user");
  user_->setEditable(true);
  company_ = new QComboBox;
  company_->setObjectName("company");
  company_->setEditable(true);
  problem_ = new QLabel;
  problem_->setObjectName("problem");
  problem_->setWordWrap(true);
  problem_->setTextFormat(Qt::PlainText);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Base de datos"), database_);
  fields->addRow(QStringLiteral("Usuario"), user_);
  fields->addRow(QStringLiteral("Compañía"), company_);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(problem_);
  layout->addWidget(buttons);

  connect(database_, &QLineEdit::editingFinished, this, [this] { openDatabase(); });
  connect(user_, &QComboBox::currentTextChanged, this, [this] { listCompanies(); });
  // Runs after the signals are connected and the fields exist, so a known URI fills the lists
  // before the dialog is shown.
  if (!known.uri.empty()) openDatabase();
}

void SignOnDialog::openDatabase() {
  const std::string uri = typed(database_->text());
  user_->clear();
  company_->clear();
  problem_->clear();
  if (uri.empty()) return;
  std::string why;
  if (!directory_.open(uri, why)) {
    problem_->setText(qs(why));
    return;
  }
  // Adding the first item to an empty combo box makes it current and would signal a change, as
  // would setting the known user. Blocked, these cause no queries, and listCompanies() runs once
  // at the end.
  const QSignalBlocker quiet(user_);
  for (const std::string& u : directory_.users()) user_->addItem(qs(u));
  if (!known_.user.empty()) user_->setCurrentText(qs(known_.user));
  listCompanies();
}

void SignOnDialog::listCompanies() {
  company_->clear();
  const std::string user = typed(user_->currentText());
  if (user.empty()) return;
  for (const auto& [code, name] : directory_.companies(user)) {
    // The item shows code and name, while its data holds the bare code that values() returns.
    company_->addItem(qs(code + " - " + name), qs(code));
  }
  if (!known_.company.empty()) {
    const int at = company_->findData(qs(known_.company));
    if (at >= 0) {
      company_->setCurrentIndex(at);
    } else {
      // A known company that is not in the list is kept as typed text rather than replaced by the
      // first item.
      company_->setEditText(qs(known_.company));
    }
  }
}

SignOnValues SignOnDialog::values() const {
  SignOnValues v;
  v.uri = typed(database_->text());
  v.user = typed(user_->currentText());
  // A company chosen from the list is its code; a typed one is taken as typed.
  const int at = company_->currentIndex();
  // In an editable combo box the index can stay on an item while the text is changed, so both must
  // agree. With "01 - NOMBRE" chosen the result is "01"; if "02" is typed over it, the texts
  // differ and the result is "02".
  if (at >= 0 && company_->itemText(at) == company_->currentText()) {
    v.company = typed(company_->itemData(at).toString());
  } else {
    v.company = typed(company_->currentText());
  }
  return v;
}

}  // namespace brnx6::quendral
