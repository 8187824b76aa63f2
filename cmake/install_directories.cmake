# paycalc_install_directories(DIRECTORY...): the directories the install
# puts files in, relative to the prefix or absolute. Before anything is
# installed, the ones that do not exist yet, with their missing parents, are
# added to install_directories.txt in the build tree: the install creates
# them, and the uninstall target removes them again once they are empty,
# never a directory that was there before or that holds anything else.
function(paycalc_install_directories)
  install(CODE "set(paycalc_directories [==[${ARGN}]==])
set(paycalc_record [==[${CMAKE_BINARY_DIR}/install_directories.txt]==])")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/record_install_directories.cmake)
endfunction()
