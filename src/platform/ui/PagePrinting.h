#pragma once
// Printing a picture of a window on the default printer. The printing library (and the
// printer plugins it loads) lives in a module beside the program, loaded on the first
// print, so that no start maps it.
class QPixmap;

namespace vx::ui {

enum class PrintOutcome { Printed, NoPrinter, Failed };

// Prints picture on the default printer, scaled to the page keeping its shape. Failed
// when the printer cannot be started, or the printing module cannot be loaded (logged).
PrintOutcome printOnDefaultPrinter(const QPixmap& picture);

} // namespace vx::ui
