# vmx::agg: the anti-aliased rasterizer, its scanlines, pixel formats and
# alpha masks, used as header-only templates from Debian's libagg-dev
# headers in every build, so that the native and the Windows build compile
# the same drawing code. The headers are reached through a folder of their
# own, so that the cross compiler sees no other host header.
set(VMX_AGG_HEADERS /usr/include/agg2)
if(NOT EXISTS "${VMX_AGG_HEADERS}/agg_rasterizer_compound_aa.h")
    message(FATAL_ERROR "AGG headers missing in ${VMX_AGG_HEADERS}: run scripts/setup")
endif()
set(VMX_AGG_INCLUDE "${CMAKE_BINARY_DIR}/agg-include")
file(CREATE_LINK "${VMX_AGG_HEADERS}" "${VMX_AGG_INCLUDE}" SYMBOLIC)
add_library(vmx_agg INTERFACE)
target_include_directories(vmx_agg SYSTEM INTERFACE "${VMX_AGG_INCLUDE}")
add_library(vmx::agg ALIAS vmx_agg)
