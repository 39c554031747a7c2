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
    .globl SYMBOL(qelvaroApplicationImage)
SYMBOL(qelvaroApplicationImage):
    .incbin QELVARO_IMAGE_FILE
    .globl SYMBOL(qelvaroApplicationImageEnd)
SYMBOL(qelvaroApplicationImageEnd):

#if defined(__ELF__)
    .section .note.GNU-stack,"",@progbits
#endif
