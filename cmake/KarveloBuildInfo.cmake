# Headers generated at configure time: the version and the data paths.
include(GNUInstallDirs)
set(KARVELO_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/karvelo)
file(RELATIVE_PATH KARVELO_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/karvelo)
configure_file(${CMAKE_CURRENT_LIST_DIR}/KarveloVersion.h.in
               ${PROJECT_BINARY_DIR}/generated/KarveloVersion.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/KarveloPaths.h.in
               ${PROJECT_BINARY_DIR}/generated/KarveloPaths.h @ONLY)
