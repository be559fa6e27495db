"""Tests of the asset bake: python3 -m unittest discover -s tools/bake/tests -t tools"""
