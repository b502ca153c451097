# The Debian package: `cpack -G DEB` in the build folder, after the programs
# are built. Its dependencies come from the shared libraries the programs
# link (dpkg-shlibdeps: among them libsqlite3-0 and libpq5, which the
# catalogue is read with directly) plus the Qt plug-ins they load at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME karvelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Karvelo developers")
set(CPACK_PACKAGE_CONTACT "The Karvelo developers <support@karvelo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fittings selection and pricing for window and door orders")
set(CPACK_PACKAGE_DESCRIPTION
    "Karvelo ФУРНИТУРА selects the fittings of every sash of a window or door\n"
    "order from the hardware maker's documentation, prices them, keeps orders\n"
    "in files and a shared register, prints documents from report templates\n"
    "and writes supplier requests. The package holds the desktop program\n"
    "karvelo (Russian user interface) and kvf, a command-line tool that runs\n"
    "every feature without a window, with a demo configuration.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: the SQLite driver of
# every database, the SVG icon engine of the window icon and Qt's Russian
# texts of its own dialogs. pxlib (the Paradox import) is linked, named here
# too so that its version floor stays when shlibdeps is off.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6, qt6-translations-l10n, pxlib1 (>= 0.6.8)")
# The server back end needs the PostgreSQL driver; a folder configuration does not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, libqt6sql6-psql")

include(CPack)
