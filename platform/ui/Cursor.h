#pragma once
// The hourglass pointer while a handler works. The pointer is one state of
// the program, as the forms expect: restoreCursor() makes it normal whatever
// was set before (a form that becomes active again does so).

namespace ui {

// Shows the hourglass for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Shows the hourglass until restoreCursor(); for handlers whose hourglass
// lasts until the form they open is active.
void setBusyCursor();
void restoreCursor();

} // namespace ui
