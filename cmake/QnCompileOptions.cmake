# Compiler settings shared by every target: warnings, exact float semantics, sanitizers.
add_library(qn_options INTERFACE)
target_compile_options(qn_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  # Reference values must hold bit for bit: no contraction into fused multiply-adds,
  # no reassociation.
  -ffp-contract=off -fno-fast-math)
if(QN_WERROR)
  target_compile_options(qn_options INTERFACE -Werror)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" OR (WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4))
  # 32-bit x86: keep float arithmetic in SSE registers, as on x86-64, never the x87 stack.
  target_compile_options(qn_options INTERFACE -msse2 -mfpmath=sse)
endif()
if(QN_SANITIZE AND QN_TSAN)
  message(FATAL_ERROR "QN_SANITIZE and QN_TSAN exclude each other: build them apart")
endif()
if(QN_TSAN)
  set(QN_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
elseif(QN_SANITIZE)
  set(QN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer)
endif()
if(QN_SANITIZER_FLAGS)
  target_compile_options(qn_options INTERFACE ${QN_SANITIZER_FLAGS})
  target_link_options(qn_options INTERFACE ${QN_SANITIZER_FLAGS})
endif()
