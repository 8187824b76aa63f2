# Stands in for the test suite when GoogleTest was not found at configure
# time; `package` names what to install.
message(FATAL_ERROR "GoogleTest is not installed, so no test was built: "
                    "apt-get install ${package}, then configure again")
