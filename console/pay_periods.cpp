#include "console/pay_periods.h"

MoneyTriple grossFromWeekly(Money weekly) {
  return {{weekly, weekly * 52 * kOneTwelfth, weekly * 52}};
}

MoneyTriple grossFromMonthly(Money monthly) {
  return {{monthly * 12 * kOneFiftySecond, monthly, monthly * 12}};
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
