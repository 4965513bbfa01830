/* Places the dynamic section of libvorna.so at the start of a 64 KiB block (GNU ld, INSERT: the default layout
   otherwise). The loader reads that section before it relocates anything, and the kernel then maps the 64 KiB
   around it read-only from the file; every one of those pages that relocation writes next (the tail of the
   relocated constants, the GOT, the data) then costs a write-protect fault with a TLB shootdown instead of a plain
   copy-on-write fault. At the start of a block the section shares it only with the GOT and the data. */
SECTIONS
{
  .dynamic : ALIGN(0x10000) { *(.dynamic) }
}
INSERT AFTER .data.rel.ro;
