# The test suite on Windows: cross-built with the Windows compiler and run
# under Wine, the toolchain's emulator, in the build's own Wine prefix.

# GoogleTest from Debian's sources (googletest), built with the Windows
# compiler; the Linux build takes Debian's own build of it.
set(tavro_googletest_source /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built for the Windows tests")
if(NOT EXISTS ${tavro_googletest_source}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are not in ${tavro_googletest_source} "
                      "(Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${tavro_googletest_source} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The tests are listed when ctest runs, not when they are built, so that the
# build itself never starts Wine. The first listing may make the Wine prefix
# (wine-run.sh bounds that at 180 s), hence the longer bound.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
set(tavro_discovery_bound 240)

# The Win32 platform: the program's name and folder, documents that open or
# not, UTF-8 and UTF-16, and the settings in the registry.
add_executable(tavro_win32_tests platform_win32_test.cpp registry_profile_test.cpp)
target_link_libraries(tavro_win32_tests
  PRIVATE tavro_platform tavro_registry_profile tavro_win32_text advapi32 GTest::gtest_main
  tavro_warnings)
gtest_discover_tests(tavro_win32_tests DISCOVERY_TIMEOUT ${tavro_discovery_bound})

# The programs need no DLL of ours on a bare Windows.
add_test(NAME Windows.ProgramsNeedOnlyWindowsOwnDlls
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_runtime_test.sh ${CMAKE_OBJDUMP}
                 $<TARGET_FILE:tavro-cli> $<TARGET_FILE:tavro_win32_tests>)

# tavro-cli.exe runs on every amd64 processor, as on Linux: instructions
# beyond the baseline only in the x86-64-v3 build of the search.
if(TARGET tavro_engine_x86_64_v3)
  add_test(NAME Engine.BaselineBuildKeepsToTheAmd64Baseline
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/instruction_set_test.sh
                   $<TARGET_OBJECTS:tavro_engine_x86_64_v3> $<TARGET_FILE:tavro-cli>
           COMMAND_EXPAND_LISTS)
endif()

# The installer and the zip, made by cpack and tried under Wine: installed
# silently, run, and removed again.
add_test(NAME Windows.PackagesInstallRunAndUninstall
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_package_test.sh ${CMAKE_CPACK_COMMAND}
                 ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${CMAKE_CROSSCOMPILING_EMULATOR}
                 ${CMAKE_OBJDUMP} $<IF:$<TARGET_EXISTS:tavro>,yes,no>)
set_tests_properties(Windows.PackagesInstallRunAndUninstall
                     PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
