/*
 * Reads the CI environment variable; only the exact text "true" counts.
 */
#include "support/missing_tool.h"

namespace velmora::test {

bool UnderCi() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace velmora::test
