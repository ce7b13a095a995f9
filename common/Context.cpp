/*
 * Holds the program's single context, built at the first call.
 */
#include "common/Context.h"

namespace context {

Context& current()
{
    static Context theContext;
    return theContext;
}

} // namespace context
