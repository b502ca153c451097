#pragma once
// Top-level windows on small screens: a window made for a large screen is
// shrunk to the screen it opens on (never below its minimum size) and kept
// inside it, so no button or edge is out of reach.
class QWidget;

namespace kv {

// Call when the window is shown.
void FitIntoScreen(QWidget *window);

} // namespace kv
