# What the measurement scripts share; sourced, not run.

# batch N FILE: the batch of recalculations the batch measurements time:
# one entry, then N recalculations through menu choice 4 (a new weekly pay,
# a table and the menu each), then quit.
batch() {
  awk -v n="$1" 'BEGIN {
    print "503\n5\n1\n2\n400\n0"
    for (i = 0; i < n; i++) printf "4\n2\n%d.%02d\n", 300 + i % 700, i % 100
    print "0"
  }' > "$2"
}

# The median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
