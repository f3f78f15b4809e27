#include "platform/ui/PagePrinting.h"

#include "platform/Logging.h"
#include "platform/ProgramModule.h"

namespace vx::ui {
namespace {

using PrintPicture = int (*)(const QPixmap&); // the module's PrintOutcome as an int

PrintPicture printFunction()
{
    static const PrintPicture print = [] {
#ifdef VX_PRINT_MODULE_BUILT
        const char* built = VX_PRINT_MODULE_BUILT;
#else
        const char* built = nullptr;
#endif
        const ModuleEntry entry = resolveProgramModule(QStringLiteral("libvx_print.so"), built, "vx_printOnDefaultPrinter");
        if (!entry.function)
            qCWarning(lcUi).noquote() << "no printing module:" << entry.error;
        return reinterpret_cast<PrintPicture>(entry.function);
    }();
    return print;
}

} // namespace

PrintOutcome printOnDefaultPrinter(const QPixmap& picture)
{
    const PrintPicture print = printFunction();
    return print ? static_cast<PrintOutcome>(print(picture)) : PrintOutcome::Failed;
}

} // namespace vx::ui
