#pragma once
// The look of the controls: Qt's Fusion style, with frames drawn the way the
// forms are laid out for — the caption sits on the frame's top line, so the
// controls placed just below a frame's top edge stand inside the frame.

class QApplication;

namespace ui {

void installStyle(QApplication& app);

} // namespace ui
