#include "console/pay_periods.h"

// The yearly figure is worked out once and the monthly one from it, as the
// rules order it: weekly x 52, then x 1/12.
MoneyTriple grossFromWeekly(Money weekly) {
  const Money yearly = weekly * 52;
  return {{weekly, yearly * kOneTwelfth, yearly}};
}

MoneyTriple grossFromMonthly(Money monthly) {
  const Money yearly = monthly * 12;
  return {{yearly * kOneFiftySecond, monthly, yearly}};
}

MoneyTriple grossFromYearly(Money yearly) {
  return {{yearly * kOneFiftySecond, yearly * kOneTwelfth, yearly}};
}

MoneyTriple grossFromHourly(double hourlyRate, double hoursPerWeek) {
  return grossFromWeekly(Money{hourlyRate} * hoursPerWeek);
}

MoneyTriple spreadExpense(Money amount, std::int16_t timesAYear) {
  const Money times = timesAYear;
  return {
      {times * amount * kOneFiftySecond, times * amount * kOneTwelfth, times * amount}};
}
