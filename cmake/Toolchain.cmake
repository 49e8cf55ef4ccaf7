# Compiler cache, linker and warnings shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    # Debian 12's mold can place the read-only-after-relocation range off a page boundary, and the loader then
    # refuses the program ("cannot apply additional memory protection"); page-aligned segments avoid that.
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

set(SAILRACE_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false positives inside the standard library's inlined containers.
    list(APPEND SAILRACE_WARNINGS -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-dangling-reference)
    list(APPEND SAILRACE_WARNINGS -Wno-restrict -Wno-free-nonheap-object -Wno-stringop-overread)
endif()

if(SAILRACE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(SAILRACE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
