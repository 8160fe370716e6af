#!/usr/bin/python3
"""Make every picture, atlas and font file under assets/ (run with /usr/bin/python3)."""

import copy_fonts
import make_level2_sprites
import make_sprites
import make_ui
import write_pictures_doc

if __name__ == "__main__":
    make_sprites.build()
    make_level2_sprites.build()
    make_ui.build()
    copy_fonts.build()
    write_pictures_doc.build()
