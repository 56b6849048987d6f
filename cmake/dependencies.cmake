# Imported targets for the libraries that scripts/build-deps cross-builds
# into the dependency cache: vmx::jpeg (libjpeg-turbo, 6b interface) and
# vmx::zlib.
set(VMX_DEPS_CACHE "$ENV{VMX_DEPS_CACHE}" CACHE PATH "Folder that scripts/build-deps fills")
if(NOT VMX_DEPS_CACHE)
    set(VMX_DEPS_CACHE "$ENV{HOME}/.cache/velmorantix-deps")
endif()
set(VMX_DEPS_PREFIX "${VMX_DEPS_CACHE}/${VMX_TARGET_ARCH}")
if(NOT EXISTS "${VMX_DEPS_PREFIX}/.complete")
    message(FATAL_ERROR "Cross-built libraries missing in ${VMX_DEPS_PREFIX}: run scripts/setup")
endif()

foreach(dep jpeg z)
    add_library(vmx_dep_${dep} STATIC IMPORTED GLOBAL)
    set_target_properties(vmx_dep_${dep} PROPERTIES
        IMPORTED_LOCATION "${VMX_DEPS_PREFIX}/lib/lib${dep}.a"
        INTERFACE_INCLUDE_DIRECTORIES "${VMX_DEPS_PREFIX}/include")
endforeach()
add_library(vmx::jpeg ALIAS vmx_dep_jpeg)
add_library(vmx::zlib ALIAS vmx_dep_z)

# nlohmann/json is header-only; its Debian headers are reached through a
# folder of their own, so that the cross compiler sees no other host header.
set(VMX_JSON_INCLUDE "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${VMX_JSON_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${VMX_JSON_INCLUDE}/nlohmann" SYMBOLIC)
add_library(vmx_json INTERFACE)
target_include_directories(vmx_json SYSTEM INTERFACE "${VMX_JSON_INCLUDE}")
add_library(vmx::json ALIAS vmx_json)
