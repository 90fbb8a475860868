/* Binary pattern data, embedded at build time. engine/CMakeLists.txt checks the blobs and
   passes their paths and the heavy gamma count; tools/pattern_data writes the blobs. */

        .section .rodata
        .balign 16

/* The large-pattern dictionary: 20-byte records ending with the end record. */
        .globl  tuq_dictionary
        .hidden tuq_dictionary
        .type   tuq_dictionary, @object
tuq_dictionary:
        .incbin TUQ_DICTIONARY_FILE
tuq_dictionary_end:
        .size   tuq_dictionary, tuq_dictionary_end - tuq_dictionary

        .balign 8
        .globl  tuq_dictionary_bytes
        .hidden tuq_dictionary_bytes
        .type   tuq_dictionary_bytes, @object
tuq_dictionary_bytes:
        .quad   tuq_dictionary_end - tuq_dictionary
        .size   tuq_dictionary_bytes, 8

/* The heavy gammas: the blob holds the move features and the ids the dictionary uses;
   the rest of the table's room holds 1.0. */
        .balign 16
        .globl  tuq_heavy_gammas
        .hidden tuq_heavy_gammas
        .type   tuq_heavy_gammas, @object
tuq_heavy_gammas:
        .incbin TUQ_HEAVY_FILE
        .fill   TUQ_HEAVY_PARAM_SIZE - TUQ_HEAVY_COUNT, 4, 0x3f800000
tuq_heavy_gammas_end:
        .size   tuq_heavy_gammas, tuq_heavy_gammas_end - tuq_heavy_gammas

        .section .note.GNU-stack,"",@progbits
