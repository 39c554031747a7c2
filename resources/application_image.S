/* The tool's executable, embedded as read-only data. QELVARO_IMAGE_FILE is
   set by the build. 32-bit Windows prefixes C symbols with an underscore. */
#if defined(_WIN32) && !defined(_WIN64)
#define SYMBOL(name) _##name
#else
#define SYMBOL(name) name
#endif

#if defined(_WIN32)
    .section .rdata,"dr"
#else
    .section .rodata
#endif
    .balign 16
#if defined(__ELF__)
/* On pages of its own, a fault-around window (64 KiB) away from other data:
   reading that data then maps none of the image's pages, so the benchmark
   can tell that the image was not read before it is written. */
#define GUARD .balign 4096; .skip 65536
#else
#define GUARD
#endif
    GUARD
    .globl SYMBOL(qelvaroApplicationImage)
SYMBOL(qelvaroApplicationImage):
    .incbin QELVARO_IMAGE_FILE
    .globl SYMBOL(qelvaroApplicationImageEnd)
SYMBOL(qelvaroApplicationImageEnd):
    GUARD

#if defined(__ELF__)
    .section .note.GNU-stack,"",@progbits
#endif
