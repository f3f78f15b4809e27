# Built-in secrets and defaults are settings of the build, never literals in the code.
# Override any of them with -D<NAME>=... at configure time.
set(VX_DB_PASSWORD        "vexa-local-2026" CACHE STRING "Password of the local database file")
set(VX_STANDALONE_PASSWORD "123456"         CACHE STRING "Default password of the standalone user (six digits)")
set(VX_SCRAMBLER_KEY      "52719"           CACHE STRING "Key of the configuration scrambler (positive 32-bit)")
set(VX_SCRAMBLER_MARK_APOS "#$AP$#"         CACHE STRING "Six-character marker standing for an apostrophe in scrambled text")
set(VX_SCRAMBLER_MARK_QUOT "#$QU$#"         CACHE STRING "Six-character marker standing for a double quote in scrambled text")
set(VX_SCRAMBLER_M        "1"               CACHE STRING "Scrambler constant M (smallest XOR value)")
set(VX_SCRAMBLER_N        "15"              CACHE STRING "Scrambler constant N (span of XOR values)")
set(VX_REMOTE_DEFAULT1    "Provider=sqloledb;Server=localhost\\VOZER2008,3873;database=ZolVexa100;Uid=zol;Pwd=zol-remote-2026;Max Pool Size=512"
    CACHE STRING "Built-in default remote connection string (by host name)")
set(VX_REMOTE_DEFAULT2    "Provider=sqloledb;Server=127.0.0.1\\VOZER2008,3873;database=ZolVexa100;Uid=zol;Pwd=zol-remote-2026;Max Pool Size=512"
    CACHE STRING "Built-in default remote connection string (by address)")
set(VX_REMOTE_SSLMODE     "require"         CACHE STRING "TLS mode of remote connections (libpq sslmode; loopback keeps prefer under require)")
set(VX_CLIENT_CERT_DIR    ""                CACHE STRING "Folder of the client certificate zol.crt and key zol.key the shared role logs in with (empty: the program folder; the environment variable VX_CLIENT_CERT_DIR overrides)")
set(VX_ADMIN_CONTACT      "800012345"       CACHE STRING "Administrators' contact number named when a paper on the server is frozen")
set(VX_WEB_SEARCH_URL     "https://www.bing.com/search?q=" CACHE STRING "Web-search address of the help windows")

set(VX_WRITE_PASSWORD     ""                CACHE STRING "Write password of the format tool and the developer console (empty: every write refused)")
# The program holds only a salted SHA-256 of the write password. The salt is drawn once
# per build folder and kept in the cache, so that reconfiguring rebuilds nothing.
if(NOT DEFINED CACHE{VX_WRITE_PASSWORD_SALT})
  string(RANDOM LENGTH 24 _vx_salt)
  set(VX_WRITE_PASSWORD_SALT "${_vx_salt}" CACHE INTERNAL "Salt of the write password's hash")
endif()
if(VX_WRITE_PASSWORD STREQUAL "")
  set(VX_WRITE_PASSWORD_HASH "")
else()
  string(SHA256 VX_WRITE_PASSWORD_HASH "${VX_WRITE_PASSWORD_SALT}${VX_WRITE_PASSWORD}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/AppSettings.h.in ${CMAKE_BINARY_DIR}/generated/AppSettings.h @ONLY)
