#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a parameterised case after its row's `name` field, so test listings
// and failures say which row of a table ran.
template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}
