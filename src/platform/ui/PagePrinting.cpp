/*
 * Forwards a picture to the print function of a module loaded on demand, and reports Failed when
 * that function cannot be had.
 */
#include "platform/ui/PagePrinting.h"

#include "platform/ProgramModule.h"

namespace vx::ui {
namespace {

using PrintPicture = int (*)(const QPixmap&); // the module's PrintOutcome as an int

PrintPicture printFunction()
{
    // Resolved once, on the first call; a null result is kept as well.
    static const PrintPicture print = reinterpret_cast<PrintPicture>(
        resolveProgramModule(QStringLiteral("libvx_print.so"), VX_PRINT_MODULE_BUILT, "vx_printOnDefaultPrinter")
            .function);
    return print;
}

} // namespace

PrintOutcome printOnDefaultPrinter(const QPixmap& picture)
{
    const PrintPicture print = printFunction();
    return print ? static_cast<PrintOutcome>(print(picture)) : PrintOutcome::Failed;
}

} // namespace vx::ui
