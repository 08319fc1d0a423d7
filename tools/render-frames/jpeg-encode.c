/* jpeg-encode: turn one binary PPM (P6, 8 bits) into a JPEG file as the frame pictures
 * need it: JFIF 1.01 header, 100 x 100 dots per inch, no thumbnail; baseline, 8 bits;
 * Y, Cb, Cr (ids 1, 2, 3) sampled 2x2, 1x1, 1x1; the standard quantisation tables scaled
 * to quality 96 (Y table 0, Cb and Cr table 1); the standard Huffman tables, not
 * optimised; one scan; no restart interval; no comment or other application segment.
 *
 * Usage: jpeg-encode IN.ppm OUT.jpg
 * Built by render-frames.sh with: cc -O2 -o jpeg-encode jpeg-encode.c -ljpeg
 * (Debian: libjpeg62-turbo-dev). Deterministic: the same pixels give the same bytes.
 */
#include <stdio.h>
#include <stdlib.h>

/* jpeglib.h needs FILE and size_t declared first */
#include <jpeglib.h>

static int skip_space_and_comments(FILE *f) {
    int c = fgetc(f);
    for (;;) {
        if (c == '#') {
            while (c != '\n' && c != EOF) c = fgetc(f);
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            c = fgetc(f);
        } else {
            return c;
        }
    }
}

static int read_header_number(FILE *f, int *value) {
    int c = skip_space_and_comments(f);
    if (c < '0' || c > '9') return 0;
    long v = 0;
    while (c >= '0' && c <= '9') {
        v = v * 10 + (c - '0');
        if (v > 100000) return 0;
        c = fgetc(f);
    }
    /* exactly one whitespace character follows the last header number */
    *value = (int)v;
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

static unsigned char *read_ppm(const char *path, int *width, int *height) {
    FILE *f = fopen(path, "rb");
    if (!f) {
        perror(path);
        return NULL;
    }
    int maxval = 0;
    unsigned char *pixels = NULL;
    if (fgetc(f) != 'P' || fgetc(f) != '6' || !read_header_number(f, width) ||
        !read_header_number(f, height) || !read_header_number(f, &maxval) || maxval != 255 ||
        *width <= 0 || *height <= 0) {
        fprintf(stderr, "%s: not an 8-bit binary PPM (P6, maxval 255)\n", path);
    } else {
        size_t size = (size_t)*width * (size_t)*height * 3;
        pixels = malloc(size);
        if (!pixels || fread(pixels, 1, size, f) != size) {
            fprintf(stderr, "%s: short pixel data\n", path);
            free(pixels);
            pixels = NULL;
        }
    }
    fclose(f);
    return pixels;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s IN.ppm OUT.jpg\n", argv[0]);
        return 2;
    }
    int width = 0, height = 0;
    unsigned char *pixels = read_ppm(argv[1], &width, &height);
    if (!pixels) return 1;

    FILE *out = fopen(argv[2], "wb");
    if (!out) {
        perror(argv[2]);
        return 1;
    }

    struct jpeg_compress_struct c;
    struct jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);

    c.image_width = (JDIMENSION)width;
    c.image_height = (JDIMENSION)height;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c); /* standard Huffman tables, ids 1, 2, 3 */
    jpeg_set_colorspace(&c, JCS_YCbCr);
    jpeg_set_quality(&c, 96, TRUE); /* standard tables scaled, 8-bit entries */

    c.comp_info[0].h_samp_factor = 2; /* 4:2:0 */
    c.comp_info[0].v_samp_factor = 2;
    c.comp_info[1].h_samp_factor = 1;
    c.comp_info[1].v_samp_factor = 1;
    c.comp_info[2].h_samp_factor = 1;
    c.comp_info[2].v_samp_factor = 1;
    c.comp_info[0].quant_tbl_no = 0;
    c.comp_info[1].quant_tbl_no = 1;
    c.comp_info[2].quant_tbl_no = 1;

    c.optimize_coding = FALSE; /* keep the standard Huffman tables */
    c.arith_code = FALSE;
    c.dct_method = JDCT_ISLOW;
    c.smoothing_factor = 0;
    c.restart_interval = 0;
    c.restart_in_rows = 0;

    c.write_JFIF_header = TRUE;
    c.JFIF_major_version = 1;
    c.JFIF_minor_version = 1;
    c.density_unit = 1; /* dots per inch */
    c.X_density = 100;
    c.Y_density = 100;
    c.write_Adobe_marker = FALSE;

    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = pixels + (size_t)c.next_scanline * (size_t)width * 3;
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    free(pixels);
    if (fclose(out) != 0) {
        perror(argv[2]);
        return 1;
    }
    return 0;
}
