# Built-in content is compiled in: see src/content.
