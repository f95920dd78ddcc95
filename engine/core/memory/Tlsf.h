#pragma once

#include <cstddef>

// Two-Level Segregated Fit allocation inside one caller-supplied memory region:
// constant-time allocate and free with immediate coalescing. The control
// structure sits at the start of the region, so the region's address is the
// pool handle. Granularity is 8 bytes (a pointer); blocks are at most 1 GiB.
using tlsf_pool = void*;
using tlsf_walker = void (*)(void* ptr, size_t size, int used, void* user);

// Null (after printing why) when the region cannot hold a pool of 1 block of
// the smallest size up to 1 GiB. The region must be 8-byte aligned.
tlsf_pool tlsf_create(void* memory, size_t bytes);
void tlsf_destroy(tlsf_pool pool);

void* tlsf_malloc(tlsf_pool pool, size_t size);
void tlsf_free(tlsf_pool pool, void* ptr);
void* tlsf_realloc(tlsf_pool pool, void* ptr, size_t size);

// Calls walker for every block from the first to the one before the sentinel;
// a null walker prints each block.
void tlsf_walk_heap(tlsf_pool pool, tlsf_walker walker, void* user);
// 0 when consistent, otherwise minus the number of violations found.
int tlsf_check_heap(tlsf_pool pool);

// The usable size of a block.
size_t tlsf_block_size(const void* ptr);
// Bytes of a region that a pool keeps for itself (control structure and the
// two block headers at its ends).
size_t tlsf_pool_overhead();
size_t tlsf_block_size_min();
size_t tlsf_block_size_max();
