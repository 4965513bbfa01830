// The Qt 6 Widgets binding of the window kit: one view per shown form that mirrors the form's model and feeds a
// person's actions back into it. No behaviour of a window lives here.
//
// Contract:
// - useQtViewsWhenAvailable() makes this binding the kit's windowed port: windowPort() answers it while the process
//   has a QApplication object (the host created it), and the console port otherwise.
// - A view is made when its form is shown and dropped when the form is hidden or freed. Each control becomes a widget
//   placed from the model's geometry (alTop, alBottom, alLeft, alRight in declaration order, then alClient in what
//   is left, as the form designer lays them out; alNone at Left/Top/Width/Height, an AnchorRight one as wide as
//   keeps its designed distance from the container's right edge, a Stretch one moved and widened by its shares of
//   the width the container gained), inside its container's widget. The form's Constraints are the view's minimum
//   size. A choice list, an option, a check box and a grid with the focus are framed in the highlight colour. A
//   label's or a choice list's one-line text longer than its room ends in "…", the whole text its tool tip.
// - A date field: the first digit after a click or after the field took the focus goes into its first part (the
//   day) wherever the caret stands (userStartTyping), the next ones on through the month and the year (each day
//   shown on the way, userTyping); a day the toolkit would fit to another (31 then 02) goes to the model as typed
//   (userType), which refuses it. Tab, Enter or a click elsewhere on a date half typed hand it to userType first,
//   and move on only once it is taken.
// - A dialog opened by a click takes no press at that place for the double-click interval: the second click of a
//   double-click belongs to what opened it.
// - A grid's columns are sized on each opening of its query to their texts, the footer totals under them included.
// - A picture box whose picture is taller than its room is drawn again for the room its vertical scroll bar leaves.
// - After every action of the person (a click, typed text, a key, a choice in a list, a row or a title of a grid, a
//   context-menu item) every shown view is brought up to date from its model: texts, items, checks, visibility,
//   enabled state, rows, the current row and column, the footer, the focus. A modal view ends when its form's
//   ModalResult is set; the close box asks the form to close.
// - Keys Enter, Escape, Tab, Shift+Tab and F3 go to the form's userKey (the kit decides); other keys stay with the
//   widget (typing, arrows, scrolling).
// - The wait cursor becomes the application's override cursor; the clipboard is the system clipboard.
// - viewOf(form) is the widget showing the form, or nullptr: tests drive and grab it.
#pragma once

#include "platform/ui/kit.h"

class QWidget;

namespace vorna {

void useQtViewsWhenAvailable();
QWidget* viewOf(const TForm& form);
QWidget* widgetOf(const TWinControl& control);  // the widget of a control of a shown form, or nullptr

}  // namespace vorna
