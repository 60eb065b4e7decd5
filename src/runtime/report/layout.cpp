/*
 * Turns a control's value into the text a page shows, and builds the bands and controls that make
 * up a layout. The band's text, box, line and image builders fill a Control and hand it to add().
 * For a variable control, formatted() reads the value through current() and passes it to the Cell
 * overload, which shares one parsed picture with the string_view overload.
 */
#include "runtime/report/layout.h"

#include <stdexcept>

namespace brnx6 {

Cell Control::current() const {
  if (kind != ControlKind::Variable || !value) return std::string();
  return value();
}

std::string Control::formatted() const {
  if (kind == ControlKind::Text) return text;
  if (kind != ControlKind::Variable) return {};
  return formatted(current());
}

// A text control shows the string it is given, or its own text when it is handed a number; boxes,
// lines and images give an empty string.
std::string Control::formatted(Cell v) const {
  if (kind == ControlKind::Text) {
    std::string* s = std::get_if<std::string>(&v);
    return s != nullptr ? std::move(*s) : text;
  }
  if (kind != ControlKind::Variable) return {};
  // The picture is parsed again only when it differs from the one kept, so a change to the public
  // field takes effect at the next value.
  if (!picture.empty() && format_.picture() != picture) format_ = PictureFormat(picture);
  if (const double* d = std::get_if<double>(&v)) {
    return picture.empty() ? plainNumber(*d) : format_(*d);
  }
  std::string& s = std::get<std::string>(v);
  return picture.empty() ? std::move(s) : format_(std::move(s));
}

std::string Control::formatted(std::string_view v) const {
  if (kind == ControlKind::Text) return std::string(v);
  if (kind != ControlKind::Variable) return {};
  if (picture.empty()) return std::string(v);
  if (format_.picture() != picture) format_ = PictureFormat(picture);
  return format_(v);
}

bool Control::numeric() const {
  std::string_view p = picture;
  // A leading '@' is skipped, so "@n(18.2)" counts as numeric just as "n(18.2)" does.
  if (!p.empty() && p.front() == '@') p.remove_prefix(1);
  return !p.empty() && (p.front() == 'n' || p.front() == 'N');
}

Control& Band::text(std::string shown, MilsRect where) {
  Control c;
  c.kind = ControlKind::Text;
  c.at = where;
  c.text = std::move(shown);
  return add(std::move(c));
}

Control& Band::box(MilsRect where) {
  Control c;
  c.kind = ControlKind::Box;
  c.at = where;
  return add(std::move(c));
}

Control& Band::line(MilsRect where) {
  Control c;
  c.kind = ControlKind::Line;
  c.at = where;
  return add(std::move(c));
}

Control& Band::image(std::string file, MilsRect where) {
  Control c;
  c.kind = ControlKind::Image;
  c.at = where;
  c.text = std::move(file);
  return add(std::move(c));
}

Control& Band::add(Control c) {
  controls.push_back(std::move(c));
  return controls.back();
}

Band& Layout::addDetail(std::string name, Mils height) {
  Band b;
  b.name = std::move(name);
  b.at.h = height;
  details.push_back(std::move(b));
  return details.back();
}

Band& Layout::detail(std::string_view name) {
  for (Band& b : details) {
    if (b.name == name) return b;
  }
  throw std::out_of_range("the layout has no detail band " + std::string(name));
}

const Band& Layout::detail(std::string_view name) const {
  // The search itself changes nothing, so both overloads can share it.
  return const_cast<Layout*>(this)->detail(name);
}

// Calling it again replaces the earlier header together with its controls.
Band& Layout::setHeader(MilsRect at) {
  header.emplace();
  header->name = "header";
  header->at = at;
  return *header;
}

Band& Layout::setFooter(MilsRect at) {
  footer.emplace();
  footer->name = "footer";
  footer->at = at;
  return *footer;
}

void Layout::useFont(const Font& f) {
  font = f;
  // Controls get the font as well, because a control's own font wins over its band's.
  auto apply = [&f](Band& b) {
    b.font = f;
    for (Control& c : b.controls) c.font = f;
  };
  if (header) apply(*header);
  if (footer) apply(*footer);
  for (Band& b : details) apply(b);
}

Mils Layout::pageWidth() const {
  return orientation == Orientation::Landscape ? paper.height : paper.width;
}

Mils Layout::pageHeight() const {
  return orientation == Orientation::Landscape ? paper.width : paper.height;
}

}  // namespace brnx6
