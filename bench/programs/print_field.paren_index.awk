{ print $(1) }
