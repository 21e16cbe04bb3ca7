# `cpack -G DEB` in the build folder makes a Debian package of what
# cmake/install.cmake installs; dpkg-shlibdeps finds the shared libraries it needs.
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR Kestrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kestrun <tolvane@kestrun.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tray launcher for browser, e-mail, bookmarks and web searches")
set(CPACK_PACKAGE_DESCRIPTION "Kestrun Tolvane! puts an icon into the desktop's notification area whose
menu starts the web browser (alone or with a bookmark), the e-mail program and
four more internet programs, and searches the web with up to six engines.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.kestrun.example/Tolvane/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Commands hand addresses to xdg-open; the about box's serif text wants a
# Times-compatible font; Qt's own dialogs speak the person's language with
# Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)
