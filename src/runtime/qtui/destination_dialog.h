// The desktop's destination dialog, which O_GETDEV asks before a report runs: where the report
// goes (one button per destination: "pantalla", "impresora", "disco", "archivo", "metafile",
// "email"), the file name of the destinations that write files ("file", with "browse"), the
// printed copies ("copies"), the chosen font for the whole report ("useFont", "font" opens the
// font dialog) and the orientation ("landscape"); "accept" and "cancel". "accept" waits for a
// file name when the destination needs one. The widgets carry those object names, so that tests
// can drive the dialog.
#pragma once

#include <QDialog>
#include <optional>

#include "runtime/destination_chooser.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace brnx6 {

class DestinationDialog : public QDialog {
 public:
  explicit DestinationDialog(const DestinationSettings& current, QWidget* parent = nullptr);

  // The settings as the dialog holds them now; nothing while a needed file name is missing.
  std::optional<DestinationSettings> choice() const;

  // The font of the whole report, as the font dialog would set it.
  void setChosenFont(const QFont& font, std::uint32_t colour);

 private:
  void update();
  void browse();
  void pickFont();
  std::string destination() const;

  DestinationSettings settings_;
  QButtonGroup* destinations_;
  QLineEdit* file_;
  QPushButton* browse_;
  QSpinBox* copies_;
  QCheckBox* useFont_;
  QPushButton* font_;
  QLabel* fontName_;
  QCheckBox* landscape_;
  QPushButton* accept_;
};

// Asks with the dialog above, over `parent`.
class QtDestinationChooser : public DestinationChooser {
 public:
  explicit QtDestinationChooser(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<DestinationSettings> choose(const DestinationSettings& current) override;

 private:
  QWidget* parent_;
};

}  // namespace brnx6
