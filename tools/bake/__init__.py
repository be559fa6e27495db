"""Turns the art sources under art/ into the packaged asset tree assets/."""
