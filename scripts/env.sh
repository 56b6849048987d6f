# Shared settings of the project's scripts (sourced, not run).
VMX_DEPS_CACHE=${VMX_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmorantix-deps}
export VMX_DEPS_CACHE
