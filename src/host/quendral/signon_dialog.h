// The small sign-on dialog "Ingreso": the database, the user and the company, for the values that
// neither the command line nor the INI file gives. It lists the database's active users and the
// companies of the chosen user; a value may also be typed.
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "host/quendral/signon.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace brnx6::quendral {

// What the dialog reads from a database named by its URI.
class Directory {
 public:
  virtual ~Directory() = default;
  // Opens the database; false with the reason in `why` when it cannot.
  virtual bool open(const std::string& uri, std::string& why) = 0;
  virtual std::vector<std::string> users() = 0;
  virtual std::vector<std::pair<std::string, std::string>> companies(const std::string& user) = 0;
};

// Its fields carry the names "database", "user" and "company"; "problem" says why a database
// could not be opened.
class SignOnDialog : public QDialog {
 public:
  SignOnDialog(const SignOnValues& known, Directory& directory, QWidget* parent = nullptr);

  SignOnValues values() const;

 private:
  void openDatabase();
  void listCompanies();

  Directory& directory_;
  SignOnValues known_;
  QLineEdit* database_;
  QComboBox* user_;
  QComboBox* company_;
  QLabel* problem_;
};

}  // namespace brnx6::quendral
