// Enter in the library's windows. On a focused button it presses the button, as Space does.
// Elsewhere it presses no button: an entry takes Enter as the end of its value and a list as the
// choice of its row, and no button of these windows waits as a default for an Enter meant for
// something else (a lookup button pressed so would open its window over the entry the user is
// typing in).
#pragma once

class QAbstractButton;
class QAbstractItemView;
class QEvent;
class QWidget;

namespace brnx6 {

// Whether the event is a press of Enter or Return with no modifier but the keypad's.
bool isEnterKey(const QEvent* event);

// Presses the focused push or tool button of `window` when `event` is an Enter on it; true when
// it did. A window calls it from its key handling, where an Enter its controls leave arrives.
bool pressFocusedButton(QWidget& window, const QEvent* event);

// A double-click or Enter on a row of `rows` presses `main`, the button that acts on the
// highlighted row, when the user may press it: a button disabled or hidden by the user's rights
// is not pressed through its rows either. The Enter goes no further than the list.
void rowsPress(QAbstractItemView& rows, QAbstractButton& main);

}  // namespace brnx6
