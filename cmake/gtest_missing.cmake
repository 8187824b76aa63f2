# Stands in for the test suite when GoogleTest was not found at configure time.
message(FATAL_ERROR "GoogleTest is not installed, so no test was built: "
                    "apt-get install libgtest-dev, then configure again")
