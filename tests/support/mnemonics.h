// The keyboard mnemonics of a window ("&Salir" answers Alt+S), as the user can press them: the
// buttons, check boxes, labels and tabs in sight, page by page of every tab widget, and the items
// of its menu bar and of each of its menus. Two controls with the same letter on the same page, or
// two items of one menu, leave the user guessing which one the key presses.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

namespace brnx6::testing {

// The letter after a single '&' of a control's text, lower case; 0 for none.
inline QChar mnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return QChar();
}

// The letters that more than one control in sight answers, each with the controls' texts, for
// the window as it is shown now.
inline std::map<QChar, std::vector<std::string>> sharedMnemonicsInSight(QWidget& window) {
  std::map<QChar, std::vector<std::string>> byLetter;
  const auto take = [&](const QString& text) {
    if (const QChar letter = mnemonicOf(text); !letter.isNull())
      byLetter[letter].push_back(text.toStdString());
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) take(b->text());
    if (auto* l = qobject_cast<QLabel*>(w); l != nullptr && l->buddy() != nullptr) take(l->text());
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) take(t->tabText(i));
    }
  }
  std::map<QChar, std::vector<std::string>> shared;
  for (auto& [letter, texts] : byLetter)
    if (texts.size() > 1) shared[letter] = texts;
  return shared;
}

// The letters that more than one of the actions answers, each with the actions' texts.
inline std::map<QChar, std::vector<std::string>> sharedMnemonicsOf(const QList<QAction*>& actions) {
  std::map<QChar, std::vector<std::string>> byLetter, shared;
  for (const QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (const QChar letter = mnemonicOf(a->text()); !letter.isNull())
      byLetter[letter].push_back(a->text().toStdString());
  }
  for (auto& [letter, texts] : byLetter)
    if (texts.size() > 1) shared[letter] = texts;
  return shared;
}

// The same for every page of every tab widget of the window, in turn, its menu bar and its menus.
inline std::vector<std::string> sharedMnemonics(QWidget& window) {
  std::vector<std::string> found;
  const auto report = [&](const std::string& where,
                          const std::map<QChar, std::vector<std::string>>& shared) {
    for (const auto& [letter, texts] : shared) {
      std::string line = where + "Alt+" + QString(letter).toStdString() + ":";
      for (const std::string& t : texts) line += " \"" + t + "\"";
      found.push_back(line);
    }
  };
  const auto look = [&](const std::string& where) {
    report(where, sharedMnemonicsInSight(window));
  };
  look("");
  for (QMenuBar* bar : window.findChildren<QMenuBar*>())
    report("menu bar: ", sharedMnemonicsOf(bar->actions()));
  for (QMenu* menu : window.findChildren<QMenu*>())
    report(menu->title().toStdString() + ": ", sharedMnemonicsOf(menu->actions()));
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      look(tabs->tabText(i).toStdString() + ": ");
    }
    tabs->setCurrentIndex(shown);
  }
  return found;
}

}  // namespace brnx6::testing
