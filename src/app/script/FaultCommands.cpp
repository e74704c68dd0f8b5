#include "app/script/Script.h"
#include "game/services/payments/local/LocalStore.h"
#include "game/shop/ads/LocalAdNetwork.h"

#include <cmath>
#include <limits>

namespace {

template <class E>
E Member(const ScriptArguments& arguments, std::size_t index) {
    if (const auto member = ParseEnum<E>(arguments.Text(index)))
        return *member;
    std::string names;
    for (const E value : EnumValues<E>())
        names += (names.empty() ? "" : ", ") + EnumName(value);
    throw ScriptError(fmt::format("'{}' is none of {}", arguments.Text(index), names));
}

int Times(const ScriptArguments& arguments) {
    const double times = arguments.Has(3) ? arguments.Number(3) : 1;
    // Written so that a number past what the count holds, or none, is refused too.
    if (!(times >= 0 && times <= std::numeric_limits<int>::max()) || times != std::trunc(times))
        throw ScriptError("the times are a whole number, 0 to heal");
    return static_cast<int>(times);
}

/// `fault store STEP FAULT [TIMES]` or `fault ad STEP FAULT [TIMES]`: spoils the stand-ins' next requests.
void PlanFault(const ScriptArguments& arguments) {
    using namespace Vandrel::Payments;
    const std::string& target = arguments.Text(0);
    if (target == "store")
        StoreFaults::Set(Member<StoreStep>(arguments, 1), Member<StoreFaults::Fault>(arguments, 2), Times(arguments));
    else if (target == "ad")
        AdFaults::Set(Member<AdFaults::AdStep>(arguments, 1), Member<AdFaults::Fault>(arguments, 2), Times(arguments));
    else
        throw ScriptError("a fault is of the store or of an ad");
}
REGISTER_COMMAND("fault", "store|ad STEP FAULT [TIMES]", PlanFault);

} // namespace
