"""Builders of the art library's clips, one module per area (see tools/make_library.py)."""
