#!/usr/bin/python3
"""Prints the text of every barcode zxing-cpp finds in a binary PGM image, one per line."""
import sys

import numpy
import zxingcpp


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:  # magic, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = numpy.frombuffer(data, dtype=numpy.uint8, count=width * height, offset=at + 1)
    return pixels.reshape((height, width))


for result in zxingcpp.read_barcodes(read_pgm(sys.argv[1])):
    print(result.text)
