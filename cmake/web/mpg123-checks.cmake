# mpg123 1.31 calls check_type_size() without including its module.
include(CheckTypeSize)
