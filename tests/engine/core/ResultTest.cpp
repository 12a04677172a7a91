/*
 * Checks that a result carries either a value or a failure with a message and an integer code, and
 * that a failure can pass from one result type to another. Two helpers feed the cases: one fails
 * on odd input, the other calls it and hands its failure on.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace rf {
namespace {

Result<int> Half(int n) {
    if (n % 2 != 0) return Fail("odd number " + std::to_string(n), 22);
    return n / 2;
}

Result<> Even(int n) {
    Result<int> half = Half(n);
    // Failed() gives the failure without the int type, so it converts to Result<>: Even(5) reports
    // Half's message and its code 22.
    if (!half) return half.Failed();
    return {};
}

TEST(ResultTest, ValueOrFailureWithMessageAndCode) {
    Result<int> ok = Half(8);
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, 4);
    EXPECT_TRUE(ok.Error().empty());
    EXPECT_EQ(ok.Code(), 0);

    Result<int> odd = Half(3);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Error(), "odd number 3");
    EXPECT_EQ(odd.Code(), 22);
    EXPECT_EQ(odd.ValueOr(-1), -1);
    EXPECT_THROW(odd.Value(), std::logic_error);
    EXPECT_THROW(ok.Failed(), std::logic_error);

    // A failure without a code has 0; an empty message still says it failed.
    Result<int> plain = Fail("");
    EXPECT_EQ(plain.Error(), "failed");
    EXPECT_EQ(plain.Code(), 0);
    Result<> aggregate = Failure{"", 7};
    EXPECT_EQ(aggregate.Error(), "failed");
    EXPECT_EQ(aggregate.Code(), 7);
}

TEST(ResultTest, FailureHandedOnKeepsItsCode) {
    EXPECT_TRUE(Even(4));
    Result<> odd = Even(5);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Error(), "odd number 5");
    EXPECT_EQ(odd.Code(), 22);
    EXPECT_THROW(Result<>().Failed(), std::logic_error);

    Result<std::unique_ptr<int>> moved = Result<std::unique_ptr<int>>(Failure{"gone", 3});
    Result<> onward = moved.Failed();
    EXPECT_EQ(onward.Error(), "gone");
    EXPECT_EQ(onward.Code(), 3);
    // OrThrow is called on an rvalue, hence the std::move; onward is not read again.
    EXPECT_THROW(std::move(onward).OrThrow<std::runtime_error>(), std::runtime_error);
}

}  // namespace
}  // namespace rf
