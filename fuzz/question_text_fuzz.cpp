// libFuzzer target for the plain-text question parser: any bytes of a question file,
// decoded and split as the import does, every block parsed and its number stripped,
// must hold the checks of question_text_checks.h, quickly and without a fault. Built
// and run by scripts/test.d/question-text-fuzz.sh.
#include "question_text_checks.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString broken = vx::fuzzcheck::checkQuestionFileBytes(bytes);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "question-text-fuzz: %s\n", broken.toUtf8().constData());
        __builtin_trap();
    }
    return 0;
}
