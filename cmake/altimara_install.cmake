# Installed layout: the programs and every library they load by file name share one private folder
# (the program looks for its libraries beside itself), with links to the programs in bin/.
# Desktop file, MIME package, icon, AppStream metadata and udev rules go where the desktop and udev
# look for them. `cpack -G DEB` packs the same layout.
include(GNUInstallDirs)

set(ALTIMARA_PRIVATE_DIR "lib/altimara")

# Targets that may not exist in every configuration are installed when they do.
set(ALTIMARA_INSTALLED_TARGETS
    altimara altimara-cli
    VelmoXTImport antlink ANT_Interface VelmoFirmFlash ftd2xx VelmoImport VelmoZEL5Setup
    ant_sim ant_pty_server zel5_pty_server zel_pty_server)

function(altimara_install_rules)
  foreach(t ${ALTIMARA_INSTALLED_TARGETS})
    if(TARGET ${t})
      install(TARGETS ${t}
              RUNTIME DESTINATION "${ALTIMARA_PRIVATE_DIR}"
              LIBRARY DESTINATION "${ALTIMARA_PRIVATE_DIR}")
    endif()
  endforeach()
  foreach(program altimara altimara-cli)
    install(CODE "
      set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      file(MAKE_DIRECTORY \"\${bin}\")
      file(REMOVE \"\${bin}/${program}\")
      file(CREATE_LINK \"../${ALTIMARA_PRIVATE_DIR}/${program}\" \"\${bin}/${program}\" SYMBOLIC)
    ")
  endforeach()

  set(linux "${CMAKE_SOURCE_DIR}/packaging/linux")
  install(FILES "${linux}/altimara.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${linux}/altimara-mime.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
          RENAME "altimara.xml")
  install(FILES "${linux}/altimara.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  install(FILES "${linux}/com.lunavix.Altimara.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  file(GLOB udev_rules "${CMAKE_SOURCE_DIR}/packaging/udev/*.rules")
  install(FILES ${udev_rules} DESTINATION "lib/udev/rules.d")
  if(TARGET sample_tur_file)
    install(FILES "${CMAKE_BINARY_DIR}/bin/Zel4.tur" DESTINATION "${ALTIMARA_PRIVATE_DIR}")
  endif()
  if(TARGET demo_tour_file)
    install(FILES "${CMAKE_BINARY_DIR}/demo/Demo.alp" DESTINATION "${CMAKE_INSTALL_DATADIR}/altimara/demo")
  endif()
endfunction()

set(CPACK_PACKAGE_NAME "altimara")
set(CPACK_PACKAGE_VENDOR "Lunavix")
set(CPACK_PACKAGE_CONTACT "Altimara developers <altimara@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Altitude profiles and a tour diary for cyclists and hikers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
# Dependencies are Debian's packages of the libraries the binaries link, found by dpkg-shlibdeps;
# the private folder holds our own libraries, which need no package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "/usr/${ALTIMARA_PRIVATE_DIR}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gpsbabel")
include(CPack)
