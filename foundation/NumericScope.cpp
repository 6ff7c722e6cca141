#include "foundation/NumericScope.h"

locale_t NumericScope::Classic() {
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

NumericScope::NumericScope() {
  fegetexceptflag(&flags_, FE_ALL_EXCEPT);
  previous_ = uselocale(Classic());
}

NumericScope::~NumericScope() {
  uselocale(previous_);
  fesetexceptflag(&flags_, FE_ALL_EXCEPT);
}
