/*
 * Lets the user choose where a report goes, with its file, copies, font and orientation. The
 * dialog keeps a copy of the settings it was given: the font details are changed in that copy,
 * while the other answers stay in the widgets until choice() merges both. Changes of destination
 * or file name run update(), which enables the file widgets and the accept button. The chooser
 * shows the dialog modally and hands back the merged settings, or nothing on cancel.
 */
#include "runtime/qtui/destination_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "runtime/qt_owner.h"
#include "runtime/qt_text.h"
#include "runtime/qtui/dialog_units.h"

namespace brnx6 {
namespace {

// The object name of a destination's button: its name in lower case.
QString buttonName(std::string_view destination) {
  return qs(destination).toLower();
}

// Builds the label beside the font button. The weight is a number inside the style, so it is
// masked out and compared, while italic and underline are single bits: Arial at 10 with weight 700
// and the italic bit reads "Arial, 10, negrita, cursiva".
QString fontText(const DestinationSettings& s) {
  QString text = qs(s.typeface) + ", " + QString::number(s.fontSize);
  if ((s.fontStyle & kFontWeightMask) >= 600) text += ", negrita";
  if (s.fontStyle & kFontItalic) text += ", cursiva";
  if (s.fontStyle & kFontUnderline) text += ", subrayada";
  return text;
}

}  // namespace

DestinationDialog::DestinationDialog(const DestinationSettings& current, QWidget* parent)
    : QDialog(parent), settings_(current) {
  setWindowTitle("Destino del Reporte");
  setFont(windowFont());

  auto* where = new QGroupBox("Destino", this);
  auto* whereLayout = new QVBoxLayout(where);
  destinations_ = new QButtonGroup(this);
  const std::string chosen = destinationNamed(current.destination);
  // Button ids count up in the order of destinationList(), and destination() uses the checked id
  // as an index into that same list, so the two must stay in step.
  int id = 0;
  for (std::string_view d : destinationList()) {
    auto* button = new QRadioButton(qs(d), where);
    button->setObjectName(buttonName(d));
    destinations_->addButton(button, id++);
    whereLayout->addWidget(button);
    // With an empty name from destinationNamed() the screen is preselected.
    if (d == chosen || (chosen.empty() && d == kDestScreen)) button->setChecked(true);
  }

  file_ = new QLineEdit(qs(current.file), this);
  file_->setObjectName("file");
  file_->setMinimumWidth(320);
  browse_ = new QPushButton("...", this);
  browse_->setObjectName("browse");
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_);
  fileRow->addWidget(browse_);

  copies_ = new QSpinBox(this);
  copies_->setObjectName("copies");
  copies_->setRange(1, 999);
  // A stored count of 0 or less is shown as 1, and the range above caps large ones at 999.
  copies_->setValue(std::max(current.copies, 1));

  useFont_ = new QCheckBox("Usar la fuente", this);
  useFont_->setObjectName("useFont");
  useFont_->setChecked(current.chosenFont);
  font_ = new QPushButton("Fuente...", this);
  font_->setObjectName("font");
  fontName_ = new QLabel(fontText(current), this);
  fontName_->setObjectName("fontName");
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(useFont_);
  fontRow->addWidget(fontName_, 1);
  fontRow->addWidget(font_);

  landscape_ = new QCheckBox("Horizontal", this);
  landscape_->setObjectName("landscape");
  landscape_->setChecked(current.landscape);

  auto* form = new QFormLayout;
  form->addRow("Archivo:", fileRow);
  form->addRow("Copias:", copies_);
  form->addRow("Fuente:", fontRow);
  form->addRow("Orientación:", landscape_);

  auto* buttons = new QDialogButtonBox(this);
  accept_ = buttons->addButton("Aceptar", QDialogButtonBox::AcceptRole);
  accept_->setObjectName("accept");
  buttons->addButton("Cancelar", QDialogButtonBox::RejectRole)->setObjectName("cancel");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(where);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Completeness is checked again here, so the dialog closes as accepted only when choice() has
  // something to return.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (choice()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // idClicked reports clicks only, not setChecked(), so the state for the preselected button comes
  // from the update() call at the end of the constructor.
  connect(destinations_, &QButtonGroup::idClicked, this, [this] { update(); });
  connect(file_, &QLineEdit::textChanged, this, [this] { update(); });
  connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
  connect(font_, &QPushButton::clicked, this, [this] { pickFont(); });
  update();
}

// Without a checked button the id is -1, and the screen is the answer.
std::string DestinationDialog::destination() const {
  const int id = destinations_->checkedId();
  const auto& list = destinationList();
  return id >= 0 && id < static_cast<int>(list.size()) ? std::string(list[id])
                                                       : std::string(kDestScreen);
}

// Starts from settings_ so that values without an input widget of their own, such as typeface and
// colour, are carried through. The file name is returned even when the destination does not need
// one.
std::optional<DestinationSettings> DestinationDialog::choice() const {
  DestinationSettings s = settings_;
  s.destination = destination();
  s.file = str(file_->text().trimmed());
  s.copies = copies_->value();
  s.chosenFont = useFont_->isChecked();
  s.landscape = landscape_->isChecked();
  if (destinationNeedsFile(s.destination) && s.file.empty()) return std::nullopt;
  return s;
}

void DestinationDialog::setChosenFont(const QFont& font, std::uint32_t colour) {
  settings_.typeface = str(font.family());
  // pointSize() is -1 for a font sized in pixels; the previous size is kept then.
  settings_.fontSize = font.pointSize() > 0 ? font.pointSize() : settings_.fontSize;
  // The weight is reduced to two values, bold or normal, so finer weights of the picked font are
  // not kept.
  std::int32_t style = font.bold() ? kFontBold : kFontNormal;
  if (font.italic()) style |= kFontItalic;
  if (font.underline()) style |= kFontUnderline;
  settings_.fontStyle = style;
  // Drops the alpha byte that a QRgb carries: 0xFF102030 is stored as 0x102030.
  settings_.fontColour = colour & 0xFFFFFF;
  fontName_->setText(fontText(settings_));
  // Picking a font also switches its use on; the user can still clear the box afterwards.
  useFont_->setChecked(true);
}

// Hides QWidget::update(). The file name stays in its disabled field, so switching destinations
// back and forth does not lose it.
void DestinationDialog::update() {
  const bool needsFile = destinationNeedsFile(destination());
  file_->setEnabled(needsFile);
  browse_->setEnabled(needsFile);
  accept_->setEnabled(choice().has_value());
}

void DestinationDialog::browse() {
  const QString path = QFileDialog::getSaveFileName(this, "Archivo del reporte", file_->text());
  if (!path.isEmpty()) file_->setText(path);
}

// Opens the font dialog on the current settings and then the colour dialog. Cancelling the first
// changes nothing; cancelling the second still applies the new font, with the old colour.
void DestinationDialog::pickFont() {
  QFont start(qs(settings_.typeface), settings_.fontSize);
  start.setBold((settings_.fontStyle & kFontWeightMask) >= 600);
  start.setItalic((settings_.fontStyle & kFontItalic) != 0);
  start.setUnderline((settings_.fontStyle & kFontUnderline) != 0);
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, start, this, "Fuente del reporte");
  if (!ok) return;
  const QColor colour = QColorDialog::getColor(
      QColor::fromRgb(static_cast<QRgb>(settings_.fontColour)), this, "Color de la fuente");
  const std::uint32_t rgb =
      colour.isValid() ? static_cast<std::uint32_t>(colour.rgb()) : settings_.fontColour;
  setChosenFont(font, rgb);
}

// The answer is read from the widgets after exec() returns, while the dialog is still alive on the
// stack.
std::optional<DestinationSettings> QtDestinationChooser::choose(
    const DestinationSettings& current) {
  DestinationDialog dialog(current, ownerWindow(parent_));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.choice();
}

}  // namespace brnx6
